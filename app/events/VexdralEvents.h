#pragma once
// The program's event classes, built from VexdralEventTable.h. Every class
// derives from wxEvent (id -1, its own type), takes its fields in table
// order, and clones deeply: every field is a value whose copy is
// independent of the source (texts, arrays, records; the PID list hands its
// records over to the clone, the choose-from-list question shares its
// answer slot). So a clone may be queued to another thread while the
// poster's object dies at once.
#include <memory>
#include <type_traits>
#include <utility>

#include <wx/event.h>

#include "app/events/VexdralEventTable.h"

#define VEXDRAL_EVENT_MEMBER(type, name) type name = type();
#define VEXDRAL_EVENT_GETTER(type, name) \
  const type& Get##name() const { return m_fields.name; }
#define VEXDRAL_EVENT_GETTER_SETTER(type, name) \
  VEXDRAL_EVENT_GETTER(type, name)              \
  void Set##name(const type& value) { m_fields.name = value; }

#define VEXDRAL_DECLARE_EVENT(Class, Type, FIELDS, EXTRA)                                                  \
  class Class;                                                                                             \
  wxDECLARE_EVENT(Type, Class);                                                                            \
  class Class : public wxEvent {                                                                           \
   public:                                                                                                 \
    struct Fields {                                                                                        \
      FIELDS(VEXDRAL_EVENT_MEMBER, VEXDRAL_EVENT_MEMBER)                                                   \
    };                                                                                                     \
    Class() : wxEvent(-1, Type) {}                                                                         \
    template <typename First, typename... Rest,                                                            \
              typename = std::enable_if_t<!std::is_base_of<wxEvent, std::decay_t<First>>::value>>          \
    explicit Class(First&& first, Rest&&... rest)                                                          \
        : wxEvent(-1, Type), m_fields{std::forward<First>(first), std::forward<Rest>(rest)...} {}          \
    Class(const Class&) = default;                                                                         \
    wxEvent* Clone() const override { return new Class(*this); }                                           \
    const Fields& GetFields() const { return m_fields; }                                                   \
    FIELDS(VEXDRAL_EVENT_GETTER, VEXDRAL_EVENT_GETTER_SETTER)                                              \
    EXTRA                                                                                                  \
   private:                                                                                                \
    Fields m_fields;                                                                                       \
  };

VEXDRAL_NOTIFICATION_EVENTS(VEXDRAL_DECLARE_EVENT)
VEXDRAL_COMMAND_EVENTS(VEXDRAL_DECLARE_EVENT)

#undef VEXDRAL_DECLARE_EVENT

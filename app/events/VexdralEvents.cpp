/*
 * Gives each event type its single definition, which the header only declares, and holds the
 * method bodies that the table's EXTRA macros leave out.
 */
#include "app/events/VexdralEvents.h"

#define VEXDRAL_DEFINE_EVENT(Class, Type, FIELDS, EXTRA) wxDEFINE_EVENT(Type, Class);
VEXDRAL_NOTIFICATION_EVENTS(VEXDRAL_DEFINE_EVENT)
VEXDRAL_COMMAND_EVENTS(VEXDRAL_DEFINE_EVENT)
#undef VEXDRAL_DEFINE_EVENT

void ObdTroubleCodesEvent::AddStoredTroubleCode(const TroubleCodeItem& item) {
  m_fields.StoredTroubleCodes.Add(item);
}

void ObdTroubleCodesEvent::AddPendingTroubleCode(const TroubleCodeItem& item) {
  m_fields.PendingTroubleCodes.Add(item);
}

void ObdFreezeFrameDataEvent::AddValue(const PidValue& value) { m_fields.Values.Add(value); }

PidValue ObdFreezeFrameDataEvent::GetValueCopy(uint32_t i) const {
  // The check comes first because GetAt does none of its own.
  return i < m_fields.Values.GetCount() ? m_fields.Values.GetAt(i) : PidValue{};
}

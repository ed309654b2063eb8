#pragma once
// The context's PIDs: an owning list in the order they were added, with an
// index by unique id. The index holds one entry per listed PID (two PIDs may
// share an id: a system listed twice loads twice); lookups return the earlier
// PID, and removing a PID drops exactly its own entry, so the index never
// points at a deleted PID.
#include <cstdint>
#include <functional>

#include "foundation/YArrayPointer.h"
#include "foundation/YHashTable.h"
#include "foundation/YXmlFunctions.h"

class ObdiiContext;
class ObdiiPid;

class ObdiiPidList {
 public:
  ObdiiPidList() = default;
  ~ObdiiPidList();
  ObdiiPidList(const ObdiiPidList&) = delete;
  ObdiiPidList& operator=(const ObdiiPidList&) = delete;

  // The list owns the PID from then on.
  void Add(ObdiiPid* pid);
  uint32_t GetCount() const { return pids_.GetCount(); }
  // Null when the index is out of range.
  ObdiiPid* GetAt(uint32_t index) const;
  // Byte-for-byte match through the index; null when absent.
  ObdiiPid* Find(const char* uniqueId) const;
  // The first position whose unique id matches ignoring case; -1 when none.
  int32_t FindIndex(const char* uniqueId) const;
  // Unlinks and deletes the PID; nothing for an index out of range.
  void RemoveAt(uint32_t index);
  void Remove(const char* uniqueId);
  void RemoveAll();
  // Unlinks and deletes every PID the predicate picks, in one pass.
  void RemoveIf(const std::function<bool(ObdiiPid*)>& picked);

  // Adds the PIDs of an auxiliary-input type name (case ignored), built on
  // the context; false when the name is not known.
  bool AddAuxInputPids(ObdiiContext* context, const char* typeName);

  // Merges the PID settings element of the vehicle's PID information: each
  // child "pid" whose "id" names a PID loads its validation information; the
  // PIDs no child names are reset.
  int32_t LoadPidInfo(YXmlNode element);
  // Writes every PID's validation information into the element, keeping
  // children of PIDs that are not loaded.
  int32_t SavePidInfo(YXmlNode element);

 private:
  // A temporary index of every PID, for the two merges.
  void BuildIndex(YHashTable& index) const;

  YArrayPointer pids_;
  YHashTable index_;
};

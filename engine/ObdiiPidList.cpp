/*
 * Keeps PIDs in two structures at once: an array for order and ownership, and a hash table for
 * lookup by unique id. A removal takes the PID out of both before deleting it. Loading and saving
 * validation information match XML children against a temporary index and strike out the PIDs they
 * meet; those left over are reset on load, or get a new child on save if they have something to
 * store.
 */
#include "engine/ObdiiPidList.h"

#include <vector>

#include "engine/ObdiiAuxInputHooks.h"
#include "engine/ObdiiPid.h"

ObdiiPidList::~ObdiiPidList() { RemoveAll(); }

// The unique id must be set beforehand and stay the same while the PID is listed, because removal
// finds the index entry under the current id.
void ObdiiPidList::Add(ObdiiPid* pid) {
  pids_.Add(pid);
  index_.Insert(pid->GetUniqueId(), pid);
}

ObdiiPid* ObdiiPidList::GetAt(uint32_t index) const {
  return index < pids_.GetCount() ? static_cast<ObdiiPid*>(*pids_.GetAt(index)) : nullptr;
}

ObdiiPid* ObdiiPidList::Find(const char* uniqueId) const { return static_cast<ObdiiPid*>(index_.Lookup(uniqueId)); }

// Ignores case, unlike Find, so Remove may delete a PID that Find does not return for the same
// text.
int32_t ObdiiPidList::FindIndex(const char* uniqueId) const {
  for (uint32_t i = 0; i < pids_.GetCount(); ++i) {
    if (GetAt(i)->GetUniqueId().CompareNoCase(uniqueId) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

void ObdiiPidList::RemoveAt(uint32_t index) {
  ObdiiPid* pid = GetAt(index);
  if (!pid) return;
  pids_.RemoveAt(index);
  index_.Remove(pid->GetUniqueId(), pid);
  delete pid;
}

void ObdiiPidList::Remove(const char* uniqueId) {
  int32_t index = FindIndex(uniqueId);
  if (index >= 0) RemoveAt(static_cast<uint32_t>(index));
}

bool ObdiiPidList::AddAuxInputPids(ObdiiContext* context, const char* typeName) {
  return ObdiiAddAuxInputPids(context, typeName, *this);
}

void ObdiiPidList::RemoveAll() {
  RemoveIf([](ObdiiPid*) { return true; });
  index_.RemoveAll();
}

// The predicate sees all PIDs before the first one is unlinked or deleted, and the kept ones
// retain their order.
void ObdiiPidList::RemoveIf(const std::function<bool(ObdiiPid*)>& picked) {
  std::vector<ObdiiPid*> kept;
  std::vector<ObdiiPid*> removed;
  for (uint32_t i = 0; i < pids_.GetCount(); ++i) {
    ObdiiPid* pid = GetAt(i);
    (picked(pid) ? removed : kept).push_back(pid);
  }
  if (removed.empty()) return;
  pids_.RemoveAll();
  for (ObdiiPid* pid : kept) pids_.Add(pid);
  // Unlinked first: a PID's destructor may look at the list.
  for (ObdiiPid* pid : removed) index_.Remove(pid->GetUniqueId(), pid);
  for (ObdiiPid* pid : removed) delete pid;
}

void ObdiiPidList::BuildIndex(YHashTable& index) const {
  for (uint32_t i = 0; i < pids_.GetCount(); ++i) index.Insert(GetAt(i)->GetUniqueId(), GetAt(i));
}

int32_t ObdiiPidList::LoadPidInfo(YXmlNode element) {
  YHashTable unmentioned;
  BuildIndex(unmentioned);
  for (YXmlNode child = YXmlGetFirstChild(element); child; child = YXmlGetNextSibling(element, child)) {
    const YString id = YXmlGetAttribute(child, "id");
    ObdiiPid* pid = Find(id);
    unmentioned.Remove(id, pid);
    if (pid) pid->LoadValidationInfo(child);
  }
  uint32_t bucket;
  uint32_t slot;
  void* value;
  // What remains was named by no child, so old validation results do not outlive the loaded data.
  for (bool more = unmentioned.GetFirst(bucket, slot, &value); more; more = unmentioned.GetNext(bucket, slot, &value)) {
    static_cast<ObdiiPid*>(value)->ResetValidationInfo();
  }
  return 0;
}

int32_t ObdiiPidList::SavePidInfo(YXmlNode element) {
  YHashTable unwritten;
  BuildIndex(unwritten);
  YXmlNode previous = nullptr;
  YXmlNode child = YXmlGetFirstChild(element);
  while (child) {
    const YString id = YXmlGetAttribute(child, "id");
    ObdiiPid* pid = Find(id);
    unwritten.Remove(id, pid);
    if (pid && !pid->HasValidationInfo()) {
      YXmlDeleteElement(child);
      // The deleted node can no longer lead to its sibling, so the walk resumes from the last kept
      // child, or from the start if there is none.
      child = previous ? YXmlGetNextSibling(element, previous) : YXmlGetFirstChild(element);
      continue;
    }
    if (pid) pid->SaveValidationInfo(child);
    previous = child;
    child = YXmlGetNextSibling(element, child);
  }
  uint32_t bucket;
  uint32_t slot;
  void* value;
  for (bool more = unwritten.GetFirst(bucket, slot, &value); more; more = unwritten.GetNext(bucket, slot, &value)) {
    ObdiiPid* pid = static_cast<ObdiiPid*>(value);
    // A PID with nothing to store gets no element.
    if (!pid->HasValidationInfo()) continue;
    YXmlNode added = YXmlAddChild(element, "pid");
    YXmlSetAttribute(added, "id", pid->GetUniqueId());
    pid->SaveValidationInfo(added);
  }
  return 0;
}

#include "app/status/StatusBoard.h"

#include <algorithm>

#include <wx/thread.h>

#include "app/events/EventTargets.h"
#include "app/events/VexdralEvents.h"

StatusBoard& StatusBoard::Get() {
  static StatusBoard board;
  return board;
}

std::shared_ptr<StatusBoard::Place> StatusBoard::Add(StatusEntry& entry) {
  std::shared_ptr<Place> place;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    entry.key = m_nextKey++;
    place.reset(new Place(entry));
    m_places.push_back(place);
  }
  Announce(entry, true, true);
  return place;
}

void StatusBoard::Update(Place& place, const StatusEntry& entry) {
  StatusEntry stored;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    place.m_entry = entry;
    place.m_entry.cancelRequested = entry.cancelRequested || place.IsCancelRequested();
    // Off the GUI thread, a change while one is queued only overwrites the
    // board. Marked after the store: a take that clears the mark copies
    // this change.
    if (!wxThread::IsMain() && m_announced.exchange(true)) return;
    stored = place.m_entry;
  }
  Announce(stored, true, false);
}

void StatusBoard::Remove(Place& place) {
  StatusEntry ended;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    const auto found = std::find_if(m_places.begin(), m_places.end(),
                                    [&place](const std::shared_ptr<Place>& p) { return p.get() == &place; });
    if (found == m_places.end()) return;
    ended = place.m_entry;
    m_places.erase(found);
  }
  Announce(ended, false, true);
}

std::vector<StatusEntry> StatusBoard::Take() {
  // Cleared first: a change stored after the copy below is announced again.
  m_announced = false;
  std::vector<StatusEntry> entries;
  std::lock_guard<std::mutex> hold(m_lock);
  for (const auto& place : m_places) entries.push_back(place->m_entry);
  return entries;
}

void StatusBoard::RequestCancel(int64_t key) {
  std::lock_guard<std::mutex> hold(m_lock);
  for (const auto& place : m_places) {
    if (place->m_entry.key != key || !place->m_entry.mayCancel) continue;
    place->m_cancelRequested = true;
    place->m_entry.cancelRequested = true;
  }
}

void StatusBoard::Announce(const StatusEntry& entry, bool live, bool queueAlways) {
  StatusUpdateEvent event(entry, live);
  if (wxThread::IsMain()) {
    ProcessOnMainWindow(event);
    return;
  }
  // A start wakes the window as a change would (Update has marked a change).
  // Marked before it is queued: the window may take the board before the
  // post returns, and its take clears the mark for the changes after.
  if (queueAlways && live) m_announced = true;
  // Without a main window nothing is queued, and the next change tries again.
  if (!PostToMainWindow(event) && live) m_announced = false;
}

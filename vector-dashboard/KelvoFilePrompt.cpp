/*
 * Holds one borrowed prompt pointer for the process; replacing it deletes nothing.
 */
#include "vector-dashboard/KelvoFilePrompt.h"

namespace {

KelvoFilePrompt* g_prompt = nullptr;

}  // namespace

void Kelvo_SetFilePrompt(KelvoFilePrompt* prompt) { g_prompt = prompt; }

KelvoFilePrompt* Kelvo_GetFilePrompt() { return g_prompt; }

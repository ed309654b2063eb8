#pragma once
// The call that marks the open configuration modified. The configuration
// document installs it; until then marking does nothing. Callers may hold
// their own locks while they call it, so the installed function must not
// call back into them.
using ConfigurationModifiedHook = void (*)();

// Installed once at start-up (null removes it).
void SetConfigurationModifiedHook(ConfigurationModifiedHook hook);
// Any thread.
void MarkConfigurationModified();

#pragma once
// Two small file functions used by the file stream's Open.

// Creates the file, or truncates it to empty, and closes it again at once.
// True on success.
bool YFileCreate(const char* name);

// False only when the file is known not to exist (the status query fails
// with "no such file"); any other outcome counts as existing.
bool YFileExists(const char* name);

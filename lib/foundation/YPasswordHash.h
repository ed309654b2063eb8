#pragma once
// Passwords that the program's own files hold (logs, configurations,
// dashboards) are stored as salted PBKDF2 hashes; a file that still holds
// one in clear text opens as before.
#include "foundation/YString.h"

// The stored form of a password: empty for none (null or empty), else
// "$pbkdf2-sha256$<iterations>$<salt>$<hash>" with a new random salt (hex).
// False when the hash could not be made (no random salt).
bool YPasswordHash(const char* password, YString& stored);

// Whether the text is a stored form made by YPasswordHash (a well-formed
// hash, or empty for no password); false for a password in clear text.
bool YPasswordIsStored(const YString& text);

// Whether the caller's password opens a log that stores `stored`: always for
// an empty stored text; never for a null password otherwise; a hash is
// checked by hashing, anything else compared byte for byte.
bool YPasswordMatches(const YString& stored, const char* password);

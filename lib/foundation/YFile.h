#pragma once
// Small file functions: those the file stream's Open uses, and the reason
// texts of a file that cannot be opened or written.
#include "foundation/YString.h"

// Creates the file, or truncates it to empty, and closes it again at once.
// True on success.
bool YFileCreate(const char* name);

// False only when the file is known not to exist (the status query fails
// with "no such file"); any other outcome counts as existing.
bool YFileExists(const char* name);

// Why the file cannot be opened (with write: written, or created in its
// folder), in the system's words (strerror): the first of its checks that
// fails. Each check tries the operation (with write, a file is created in
// the folder and removed again). Empty when none fails, and the cause lies
// in the file's content.
YString YFileProblem(const char* name, bool write);

// The system's words for an errno value (strerror), safe on any thread.
YString YErrorText(int error);

// The system's reason (strerror) of the last write of a file that failed on
// this thread: a write, flush or close of a file stream, or a step of a save
// (its temporary file, the sync, the rename). A save forgets any earlier
// reason as it starts, so that after a failed save this tells why it failed
// ("No space left on device"). Take returns the reason and forgets it; empty
// when no write failed.
void YNoteWriteFailure(int error);
void YForgetWriteFailure();
YString YTakeWriteFailure();

#pragma once
// Profile (INI) files under the system's names.
//
// Files are named without a directory ("CONTROL.INI") and live in $POLYDRA_PROFILE_DIR, else
// $XDG_CONFIG_HOME/polydra, else ~/.config/polydra. A name with a '/' in it, or "." or "..",
// is refused: reads give the default and writes fail. Section and key names match without
// regard to ASCII case; blanks around names and values are trimmed; values come back verbatim.
// The first of duplicate sections or keys counts. A UTF-8 byte-order mark at the start of a
// file is skipped when reading and kept when writing.
//
// Only a regular file of at most 1 MiB is read. A FIFO, a device, a folder or a larger file,
// a symbolic link (as the file or as the profile folder) that belongs to neither the user nor
// root, and a profile folder that others may write to and that is not sticky, all read as no
// file (the defaults), and a write to them fails. The user's own links are followed, and a
// write replaces the file the link leads to. A file read once and unchanged since is not read
// again.
//
// Every failing call leaves its reason for GetLastError: ERROR_FILE_READ_ONLY,
// ERROR_ACCESS_DENIED, ERROR_WRITE_PROTECT, ERROR_DISK_FULL, ERROR_BAD_FILE_TYPE (not a
// regular file), ERROR_FILE_TOO_LARGE, ERROR_CANT_ACCESS_FILE (another user's link, or a shared
// folder that is not sticky), ERROR_CANT_RESOLVE_FILENAME (a link to nothing),
// ERROR_PATH_NOT_FOUND (the folder cannot be made), ERROR_LOCK_VIOLATION (another program kept
// the file locked), ERROR_INVALID_PARAMETER (a name or value the file cannot hold).

#include "platform/win/WinTypes.h"

// Copies the key's value, or defaultText where the file, section or key is missing, into buffer:
// at most bufferSize - 1 characters and a terminating NUL. Returns the characters copied.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int bufferSize, const char* fileName);

// The leading decimal number of the key's value, with an optional sign (0 where the value
// starts with no number; saturated at the int range), or defaultValue where the key is missing.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);

// Sets the key's value, creating the file, section and key as needed and keeping every other
// byte of the file. The file is read, changed and replaced atomically under an advisory lock
// (flock on the profile folder), so that two programs writing at once lose nothing. A new file
// is readable by its owner only, and so is any file once it holds a non-empty "Password" key;
// other files keep their mode. FALSE when the write failed (the old file is then left as it
// was) or when a name or the value cannot be held in the file (a line break, a '=' in a key,
// a ']' in a section name). While a batch is open for the file, the write is only collected.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// Opens a batch for the file: until CommitProfileBatch, WritePrivateProfileString for that file
// name collects its change instead of writing it (and fails at once for a name or value the file
// cannot hold). Reads are not affected. Opening it again starts an empty batch.
BOOL BeginProfileBatch(const char* fileName);

// Writes the collected changes, in the order they were made, in one replacement of the file,
// and ends the batch. All or nothing: FALSE, with the file exactly as it was, when any collected
// write failed or the replacement did; GetLastError says why.
BOOL CommitProfileBatch(const char* fileName);

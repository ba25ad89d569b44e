/*
 * Turns the error code of a failed save into a phrase that the setup dialog places between the
 * file's path and its advice to try again.
 */
#include "config/SaveFailureReason.h"

std::string SaveFailureReason(DWORD error)
{
    switch (error) {
    // The caller appends the full stop and line break, so a phrase ending in its own would show
    // two.
    case ERROR_FILE_READ_ONLY: return "The file is read-only";
    case ERROR_WRITE_PROTECT: return "The disk holding it is read-only";
    case ERROR_ACCESS_DENIED: return "Permission to change the file or its folder is denied";
    case ERROR_DISK_FULL: return "There is no space left on the disk";
    case ERROR_BAD_FILE_TYPE: return "That name belongs to something that is not a file, such as a folder";
    case ERROR_FILE_TOO_LARGE: return "The file is too large to be a settings file";
    case ERROR_CANT_ACCESS_FILE:
        return "Another user could change the file: it is behind a link that is not yours, or in a folder "
               "that others can write to";
    case ERROR_CANT_RESOLVE_FILENAME: return "The file is a link to a file that does not exist";
    case ERROR_PATH_NOT_FOUND: return "Its folder cannot be made: something else has the folder's name";
    case ERROR_LOCK_VIOLATION: return "Another program kept the file busy";
    case ERROR_NOT_ENOUGH_MEMORY: return "There is not enough memory";
    case ERROR_INVALID_PARAMETER: return "A setting cannot be stored in the file";
    // Unlisted codes keep their number: 1234 gives "The system reported error 1234", so no failure
    // ends in an empty reason.
    default: return "The system reported error " + std::to_string(error);
    }
}

/*
 * Maps the errno of a failed file call to a Windows error code; several errno values can share one
 * code, so the mapping cannot be reversed.
 */
#include "platform/profile/ProfileError.h"

#include <cerrno>

namespace platform {

DWORD ErrorFromErrno(int error, DWORD fallback)
{
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case EISDIR:
    case ENXIO:
        return ERROR_BAD_FILE_TYPE;
    case ELOOP:
        return ERROR_CANT_ACCESS_FILE;  // a link where no link may be
    case ENAMETOOLONG:
        return ERROR_INVALID_NAME;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        // EIO, for example, has no case, so a caller that passed ERROR_READ_FAULT gets that back.
        return fallback;
    }
}

}  // namespace platform

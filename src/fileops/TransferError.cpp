/*
 * Builds the two kinds of transfer error, filling in domain, code and message together.
 */
#include "fileops/TransferError.h"

#include "platform/files/FileTransfer.h"

TransferError TransferError::failure(const QString& message, std::optional<TransferError> underlying) {
    TransferError error;
    error.domain = QString::fromLatin1(transferDomain);
    error.code = 1;
    error.message = message;
    // Held through a shared pointer, since a struct cannot contain itself; it stays null when no
    // cause is given.
    if (underlying)
        error.underlying = std::make_shared<const TransferError>(std::move(*underlying));
    return error;
}

TransferError TransferError::posix(int errnoValue) {
    TransferError error;
    error.domain = QString::fromLatin1(posixDomain);
    error.code = errnoValue;
    error.message = FileTransfer::errorDescription(errnoValue);
    return error;
}

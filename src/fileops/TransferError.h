#pragma once
// An error of the file transfer: either our own (domain "Velmorine.Transfer",
// code 1, an Indonesian message) or a failed system call (the POSIX domain,
// code errno, the system's description). The own kind may carry the error
// that caused it.
#include <QString>
#include <memory>
#include <optional>

struct TransferError {
    static constexpr const char* transferDomain = "Velmorine.Transfer";
    static constexpr const char* posixDomain = "POSIX";

    QString domain;
    int code = 0;
    QString message;
    std::shared_ptr<const TransferError> underlying;

    QString localizedDescription() const { return message; }
    bool isPosix(int error) const { return domain == QLatin1String(posixDomain) && code == error; }

    static TransferError failure(const QString& message, std::optional<TransferError> underlying = std::nullopt);
    static TransferError posix(int error);
};

// No value on success.
using TransferResult = std::optional<TransferError>;

// support/net_errors.h: the texts of network failures: the names and short and long descriptions
// of the socket error codes, the text of a failed network operation, and SNetsError, the error
// object that shows and carries such a failure.
#pragma once

#include "support/ui_services.h"

#include <optional>
#include <string>

namespace varnoth {

/// The symbolic name of a socket error code ("WSAEINTR" for 10004, ...), "Unknown error code"
/// for codes without one.
std::string WinsockErrorName(int code);

/// The short description of a code from the table of 50, or nothing.
std::optional<std::string> WinsockErrorText(int code);

/// "\n", the code's name and, for the codes with a long description, "\n" and "(code) Title --
/// Sentence. ".
std::string WinsockErrorDescription(int code);

/// "%d.  " of errorCode when it is not 0, the text of the operation (0 "socket() error" ... 25;
/// "Unknown error" for others), and when errorCode is not 0, "\n\n" and
/// WinsockErrorDescription(errorCode).
std::string NetErrorText(int operation, int errorCode);

/// A network failure: the operation that failed and the socket error code.
class SNetsError {
  public:
    SNetsError(UiServices& ui, int errorCode) : ui_(&ui), errorCode_(errorCode) {}
    virtual ~SNetsError() = default;

    /// Stores operation, shows NetErrorText in an OK box without caption, then throws a copy of
    /// this object to the caller's handler.
    [[noreturn]] void Raise(int operation);

    int Operation() const { return operation_; }
    int ErrorCode() const { return errorCode_; }

  private:
    UiServices* ui_;
    int operation_ = 0;
    int errorCode_ = 0;
};

} // namespace varnoth

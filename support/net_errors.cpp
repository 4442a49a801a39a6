// support/net_errors.cpp: the socket error tables, NetErrorText and SNetsError.
#include "support/net_errors.h"

#include "support/str_format.h"

#include <utility>

namespace varnoth {
namespace {

// One row of a lookup table: a socket error code and the text for it.
struct CodeText {
    int code;
    const char* text;
};

// Code to symbolic name, read by WinsockErrorName and WinsockErrorDescription.
constexpr CodeText kNames[] = {
    {10004, "WSAEINTR"},          {10013, "WSAEACCESS"},         {10014, "WSAEFAULT"},
    {10022, "WSAEINVAL"},         {10024, "WSAEMFILE"},          {10035, "WSAEWOULDBLOCK"},
    {10036, "WSAEINPROGRESS"},    {10037, "WSAEALREADY"},        {10038, "WSAENOTSOCK"},
    {10039, "WSAEDESTADDRREQ"},   {10040, "WSAEMSGSIZE"},        {10041, "WSAEPROTOTYPE"},
    {10042, "WSAENOPROTOOPT"},    {10043, "WSAEPROTONOSUPPORT"}, {10044, "WSAESOCKTNOSUPPORT"},
    {10045, "WSAEOPNOTSUPP"},     {10046, "WSAEPFNOSUPPORT"},    {10047, "WSAEAFNOSUPPORT"},
    {10048, "WSAEADDRINUSE"},     {10049, "WSAEADDRNOTAVAIL"},   {10050, "WSAENETDOWN"},
    {10051, "WSAENETUNREACH"},    {10052, "WSAENETRESET"},       {10053, "WSAECONNABORTED"},
    {10054, "WSAECONNRESET"},     {10055, "WSAENOBUFS"},         {10056, "WSAEISCONN"},
    {10057, "WSAENOTCONN"},       {10058, "WSAESHUTDOWN"},       {10060, "WSAETIMEDOUT"},
    {10061, "WSAECONNREFUSED"},   {10064, "WSAEHOSTDOWN"},       {10065, "WSAEHOSTUNREACH"},
    {10067, "WSAEPROCLIM"},       {10091, "WSASYSNOTREADY"},     {10092, "WSAVERNOTSUPPORTED"},
    {10093, "WSANOTINITIALIZED"}, {10094, "WSAEDISCON"},         {10109, "WSATYPE_NOT_FOUND"},
    {11001, "WSAHOST_NOT_FOUND"}, {11002, "WSATRY_AGAIN"},       {11003, "WSANO_RECOVERY"},
    {11004, "WSANO_DATA"},
};

// Code to one-line description, read only by WinsockErrorText; it also covers codes with no name,
// such as 0 and 10009.
constexpr CodeText kShortTexts[] = {
    {0, "No error"},
    {10004, "Interrupted system call"},
    {10009, "Bad file number"},
    {10013, "Permission denied"},
    {10014, "Bad address"},
    {10022, "Invalid argument"},
    {10024, "Too many open sockets"},
    {10035, "Operation would block"},
    {10036, "Operation now in progress"},
    {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"},
    {10039, "Destination address required"},
    {10040, "Message too long"},
    {10041, "Protocol wrong type for socket"},
    {10042, "Bad protocol option"},
    {10043, "Protocol not supported"},
    {10044, "Socket type not supported"},
    {10045, "Operation not supported on socket"},
    {10046, "Protocol family not supported"},
    {10047, "Address family not supported"},
    {10048, "Address already in use"},
    {10049, "Can't assign requested address"},
    {10050, "Network is down"},
    {10051, "Network is unreachable"},
    {10052, "Net connection reset"},
    {10053, "Software caused connection abort"},
    {10054, "Connection reset by peer"},
    {10055, "No buffer space available"},
    {10056, "Socket is already connected"},
    {10057, "Socket is not connected"},
    {10058, "Can't send after socket shutdown"},
    {10059, "Too many references, can't splice"},
    {10060, "Connection timed out"},
    {10061, "Connection refused"},
    {10062, "Too many levels of symbolic links"},
    {10063, "File name too long"},
    {10064, "Host is down"},
    {10065, "No route to host"},
    {10066, "Directory not empty"},
    {10067, "Too many processes"},
    {10068, "Too many users"},
    {10069, "Disc quota exceeded"},
    {10070, "Stale NFS file handle"},
    {10071, "Too many levels of remote in path"},
    {10091, "Network system is unavailable"},
    {10092, "Winsock version out of range"},
    {10093, "WSAStartup not yet called"},
    {10101, "Graceful shutdown in progress"},
    {11001, "Host not found"},
    {11004, "No host data of that type was found"},
};

// Code to the long "(code) Title -- Sentence. " text that WinsockErrorDescription appends after
// the name; codes missing here get the name alone.
constexpr CodeText kLongTexts[] = {
    {10004, "(10004) Interrupted Function Call -- A blocking operation was cancelled. "},
    {10014, "(10014) Bad Address -- The system detected an invalid address in attempting to use "
            "a pointer argument of a call. "},
    {10022, "(10022) Invalid Argument -- An invalid argument was supplied. "},
    {10024, "(10024) Too Many Open Files -- Too many open sockets. "},
    {10035, "(10035) Resource Temporarily Unavailable -- The specified socket operation cannot "
            "be completed immediately, but the operation should be retried later. "},
    {10036, "(10036) Operation Now in Progress -- A blocking operation is currently executing. "},
    {10037, "(10037) Operation Already in Progress -- An operation was attempted on a "
            "non-blocking socket that already had an operation in progress. "},
    {10038, "(10038) Socket Operation on Non-Socket -- An operation was attempted on something "
            "that is not a socket. "},
    {10039, "(10039) Destination Address Required -- A required address was omitted from an "
            "operation on a socket. "},
    {10040, "(10040) Message Too Long -- A message sent on a datagram socket was larger than the "
            "internal message buffer or some other network limit. "},
    {10041, "(10041) Protocol Wrong Type for Socket -- A protocol was specified that does not "
            "support the semantics of the socket type requested. "},
    {10042, "(10042) Bad Protocol Option -- An unknown, invalid or unsupported option or level "
            "was specified. "},
    {10043, "(10043) Protocol Not Supported -- The requested protocol has not been configured "
            "into the system, or no implementation for it exists. "},
    {10044, "(10044) Socket Type Not Supported -- The support for the specified socket type does "
            "not exist in this address family. "},
    {10045, "(10045) Operation Not Supported -- The attempted operation is not supported for the "
            "type of object referenced. "},
    {10046, "(10046) Protocol Family Not Supported -- The protocol family has not been "
            "configured into the system or no implementation for it exists. "},
    {10047, "(10047) Address Family Not Supported by Protocol Family -- An address incompatible "
            "with the requested protocol was used. "},
    {10048, "(10048) Address Already in Use -- Only one usage of each socket address is normally "
            "permitted. "},
    {10049, "(10049) Cannot Assign Requested Address -- The requested address is not valid in "
            "its context. "},
    {10050, "(10050) Network is Down -- A socket operation encountered a dead network. "},
    {10051, "(10051) Network is Unreachable -- A socket operation was attempted to an "
            "unreachable network. "},
    {10052, "(10052) Network Dropped Connection on Reset -- The connection has been broken due to "
            "keep-alive activity detecting a failure while the operation was in progress. "},
    {10053, "(10053) Software Caused Connection Abort -- An established connection was aborted "
            "by the software in your host machine. "},
    {10054, "(10054) Connection Reset by Peer -- An existing connection was forcibly closed by "
            "the remote host. "},
    {10055, "(10055) No Buffer Space Available -- An operation on a socket could not be "
            "performed because the system lacked sufficient buffer space or because a queue was "
            "full. "},
    {10056, "(10056) Socket is Already Connected -- A connect request was made on an already "
            "connected socket. "},
    {10057, "(10057) Socket is Not Connected -- A request to send or receive data was disallowed "
            "because the socket is not connected. "},
    {10058, "(10058) Cannot Send After Socket Shutdown -- A request to send or receive data was "
            "disallowed because the socket had already been shut down. "},
    {10060, "(10060) Connection Timed Out -- A connection attempt failed because the connected "
            "party did not properly respond after a period of time. "},
    {10061, "(10061) Connection Refused -- The target machine actively refused the attempt to "
            "connect to it. "},
    {10064, "(10064) Host is Down -- A socket operation failed because the destination host was "
            "down. "},
    {10065, "(10065) No Route to Host -- A socket operation was attempted to an unreachable "
            "host. "},
    {10067, "(10067) Too Many Processes -- The sockets implementation has a limit on the number "
            "of applications that may use it at the same time. "},
    {10091, "(10091) Network Subsystem is Unavailable -- The underlying network subsystem is not "
            "ready for network communication. "},
    {10092, "(10092) Winsock Version Not Supported -- The requested version of the sockets "
            "implementation is not supported. "},
    {10101, "(10094) Graceful Shutdown in Progress -- The remote party has initiated a graceful "
            "shutdown sequence. "},
    {11001, "(11001) Host Not Found -- No network host matching the hostname or address was "
            "found. "},
    {11002, "(11002) Non-Authoritative Host Not Found -- This is usually a temporary error during "
            "host name resolution and means that the local server did not receive a response "
            "from an authoritative server. "},
    {11003, "(11003) This is a Non-Recoverable Error -- A non-recoverable error occurred during a "
            "database lookup. "},
    {11004, "(11004) Valid Name, No Data Record of Requested Type -- The requested name is valid "
            "and was found in the database, but it does not have the correct associated data "
            "being resolved for. "},
};

// Operation texts indexed by the operation number given to NetErrorText and SNetsError::Raise;
// position, not a code, picks the entry, so inserting a row shifts every later operation.
constexpr const char* kOperations[] = {
    "socket() error",
    "bind() error",
    "connect() error",
    "listen() error",
    "accept() error",
    "recv() error",
    "recvfrom() error",
    "send() error",
    "sendto() error",
    "close() error",
    "closesocket() error",
    "select() error",
    "gethostname() error",
    "gethostbyname() error",
    "waitpid() error",
    "shutdown() error",
    "The program has detected no IP address",
    "setsockopt() error",
    "timeout expired on select() operation",
    "Abnormal Disconnection",
    "Error.  An FD_WRITE message was sent while the POP3 state was in RTR mode",
    "Error.  An FD_READ message was sent while the POP3 state was in RTS mode",
    "WSAAsyncSelect() error",
    "WSAAsyncSelect() error ( connect )",
    "WSAAsyncSelect() error ( get host )",
    "WSAAsyncGetHostByName() error",
};

// Scans the table in order and returns the first entry whose code matches, or null when none does;
// the array reference lets the loop see the table's length.
template <std::size_t N> const char* Find(const CodeText (&table)[N], int code) {
    for (const CodeText& entry : table)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

} // namespace

// For example 10004 gives "WSAEINTR", while 10009, absent from kNames, gives "Unknown error code".
std::string WinsockErrorName(int code) {
    const char* name = Find(kNames, code);
    return name != nullptr ? name : "Unknown error code";
}

// An empty optional, not an empty string, tells the caller that the code has no short text.
std::optional<std::string> WinsockErrorText(int code) {
    const char* text = Find(kShortTexts, code);
    if (text == nullptr)
        return std::nullopt;
    return std::string(text);
}

// For 10009 the result is "\nUnknown error code" alone, since that code has no long text either.
std::string WinsockErrorDescription(int code) {
    std::string text = "\n";
    text += WinsockErrorName(code);
    if (const char* description = Find(kLongTexts, code))
        text.append("\n").append(description);
    return text;
}

// With operation 2 and errorCode 10061 the text is "10061.  connect() error", then "\n\n", then
// "\nWSAECONNREFUSED\n(10061) Connection Refused -- ...". With errorCode 0 only the operation's
// text remains.
std::string NetErrorText(int operation, int errorCode) {
    std::string text;
    if (errorCode != 0)
        text = strformat("%d.  ", errorCode);
    // Negative or too-large indexes are caught here before the array is read and give "Unknown
    // error".
    const bool known = operation >= 0 && operation < static_cast<int>(std::size(kOperations));
    text += known ? kOperations[operation] : "Unknown error";
    if (errorCode != 0)
        text += "\n\n" + WinsockErrorDescription(errorCode);
    return text;
}

// operation_ is stored before the box and the throw so that the thrown copy reports the failed
// operation.
void SNetsError::Raise(int operation) {
    operation_ = operation;
    ui_->MessageBox(NetErrorText(operation_, errorCode_), "", MB_OK);
    // Throws a copy of this object of static type SNetsError, so a handler catches SNetsError by
    // its operation and error code; control never returns to the caller.
    throw *this;
}

} // namespace varnoth

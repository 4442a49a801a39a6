// support/http_dates.h: the date texts of the network protocols: RFC 1123 ("Tue, 8 Dec 2026
// 08:03:46 GMT"), RFC 850 ("Tuesday, 08-Dec-26 08:03:46 GMT") and the C library's asctime form.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace varnoth {

/// time in universal time as weekday, ", ", day without padding, month, four-digit year,
/// hh:mm:ss and " GMT".
std::string FormatRfc1123Date(std::time_t time);

/// The time of an RFC 1123 date (weekday, day, month, year, time, GMT), the fields in *fields
/// when given; -1 when the text holds no date. A year below 100 gets 2000 added, below 1000
/// 1000 added; a year outside 1970-2037 is replaced by one inside with the same calendar (leap
/// year and weekday of 1 January), searched upward from 1970 for earlier years and downward
/// from 2037 for later ones.
std::time_t ParseRfc1123Date(std::string_view text, std::tm* fields = nullptr);

/// The time of an RFC 850 date ("Sunday, 06-Nov-94 08:49:37 GMT") or an asctime date ("Sun Nov
/// 6 08:49:37 1994"), decided by whether a digit follows the weekday; a four-digit year has
/// 1900 subtracted, a two-digit one counts from 1900. -1 when the text holds no date.
std::time_t ParseRfc850Date(std::string_view text, std::tm* fields = nullptr);

} // namespace varnoth

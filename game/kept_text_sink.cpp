// game/kept_text_sink.cpp: KeptTextSink.
#include "game/kept_text_sink.h"

#include <cstdint>
#include <cstring>

namespace varnoth {

// Keeps out and kept by reference, so both must outlive the sink; nothing is written until Write
// is called.
KeptTextSink::KeptTextSink(ByteSink& out, std::string_view kept, std::size_t bufferSize)
    : out_(out), kept_(kept), bufferSize_(bufferSize) {}

// True only when the whole range [data, data + size) lies inside kept_. Subtracting rather than
// adding avoids overflow: with kept_ 100 bytes from begin, data at begin + 90 with size 10 gives
// 90 <= 90, true; size 11 gives false.
bool KeptTextSink::InKept(const char* data, std::size_t size) const {
    // Compared as addresses: data may point anywhere.
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const auto begin = reinterpret_cast<std::uintptr_t>(kept_.data());
    return !kept_.empty() && at >= begin && size <= kept_.size() &&
           at - begin <= kept_.size() - size;
}

void KeptTextSink::Write(const char* data, std::size_t size) {
    if (size == 0)
        return;
    // Taken before any line-end change, so a trailing CR held as pending still counts as ending a
    // line.
    lastByte_ = data[size - 1];
    if (InKept(data, size)) {
        // A CR held back from new bytes comes before these kept bytes, so it is put out first.
        PutPendingCr();
        written_ += size;
        // Kept bytes that continue the previous kept run only lengthen it, so consecutive pieces
        // of kept become one write to out_.
        if (runBegin_ != nullptr && data == runEnd_) {
            runEnd_ += size;
            return;
        }
        // Held-back bytes keep their order: what came before goes first.
        FlushRun();
        // The run and the buffer never both hold bytes, which keeps the output in order.
        FlushBuffer();
        runBegin_ = data;
        runEnd_ = data + size;
        return;
    }
    // Line ends are changed only in new bytes; kept bytes pass through untouched.
    if (lineEnd_ != 0)
        AppendNewWithLineEnds(data, size);
    else
        AppendNew(data, size);
}

void KeptTextSink::AppendNew(const char* data, std::size_t size) {
    if (size == 0)
        return;
    written_ += size;
    FlushRun();
    // A piece at least as large as the whole buffer skips the copy and goes straight to out_ once
    // the buffer is emptied.
    if (buffer_.size() + size > bufferSize_) {
        FlushBuffer();
        if (size >= bufferSize_) {
            out_.Write(data, size);
            return;
        }
    }
    // Reserving the full size once means later appends do not reallocate.
    if (buffer_.capacity() < bufferSize_)
        buffer_.reserve(bufferSize_);
    buffer_.append(data, size);
}

// Each CR LF keeps only its LF (lineEnd_ '\n') or only its CR (lineEnd_ '\r').
void KeptTextSink::AppendNewWithLineEnds(const char* data, std::size_t size) {
    const bool keepCr = lineEnd_ == '\r';
    const char* const end = data + size;
    const char* from = data;
    // A CR left at the end of the last write is part of a CR LF only when this write starts with
    // LF. In LF mode the CR is dropped and the LF is kept from data. In CR mode the CR is written
    // and the LF is skipped. A CR not followed by LF is always written.
    if (pendingCr_) {
        pendingCr_ = false;
        if (data[0] != '\n' || keepCr)
            AppendNew("\r", 1);
        if (data[0] == '\n' && keepCr)
            from = data + 1;
    }
    for (const char* cr = from; (cr = static_cast<const char*>(
                                     std::memchr(cr, '\r', static_cast<std::size_t>(end - cr))));) {
        if (cr + 1 == end) {
            // Whether it ends a line shows with the next byte.
            AppendNew(from, static_cast<std::size_t>(cr - from));
            pendingCr_ = true;
            return;
        }
        if (cr[1] == '\n') {
            // In LF mode "a\r\nb" appends "a" and resumes at the LF, giving "a\nb". In CR mode it
            // appends "a\r" and resumes after the LF.
            AppendNew(from, static_cast<std::size_t>(cr + (keepCr ? 1 : 0) - from));
            from = cr + (keepCr ? 2 : 1);
        }
        // A CR not followed by LF stays as it is.
        ++cr;
    }
    AppendNew(from, static_cast<std::size_t>(end - from));
}

void KeptTextSink::PutPendingCr() {
    if (pendingCr_) {
        pendingCr_ = false;
        AppendNew("\r", 1);
    }
}

// A CR still pending at the end has no LF after it, so it is written as a CR.
void KeptTextSink::Flush() {
    PutPendingCr();
    FlushRun();
    FlushBuffer();
}

void KeptTextSink::FlushRun() {
    if (runBegin_ != nullptr)
        out_.Write(runBegin_, static_cast<std::size_t>(runEnd_ - runBegin_));
    runBegin_ = runEnd_ = nullptr;
}

void KeptTextSink::FlushBuffer() {
    if (!buffer_.empty())
        out_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

} // namespace varnoth

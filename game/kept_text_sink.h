// game/kept_text_sink.h: KeptTextSink, the sink a collection is saved through: bytes that
// lie one after another in the collection's kept text are passed on as one write without being
// copied, and all other bytes are gathered into large writes, so that saving a mostly unchanged
// collection costs little more than writing its file. The bytes written anew can have their line
// ends made those of a file whose lines end in LF alone or in CR alone.
#pragma once

#include "support/byte_sink.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace varnoth {

class KeptTextSink final : public ByteSink {
  public:
    /// Writes to out. kept is the text whose bytes may be passed on later than they are
    /// written (it must outlive the sink's last Flush); other bytes are copied into a buffer of
    /// bufferSize bytes.
    KeptTextSink(ByteSink& out, std::string_view kept, std::size_t bufferSize = 1 << 20);
    KeptTextSink(const KeptTextSink&) = delete;
    KeptTextSink& operator=(const KeptTextSink&) = delete;

    /// From now on every CR LF among the bytes that are not passed on from kept is written as LF
    /// alone (the writers end their lines in CR LF); kept bytes stay as they are.
    void WriteLfLineEnds() { lineEnd_ = '\n'; }
    /// As WriteLfLineEnds, with CR alone in place of each CR LF.
    void WriteCrLineEnds() { lineEnd_ = '\r'; }

    void Write(const char* data, std::size_t size) override;
    /// Passes on everything held back, in order. Call before the sink goes.
    void Flush();
    /// The number of bytes written to the sink so far.
    std::size_t Written() const { return written_; }
    /// Whether what was written so far ends a line (its last byte, as written to the sink, is a
    /// CR or LF), or nothing was.
    bool AtLineStart() const { return lastByte_ == '\r' || lastByte_ == '\n'; }

  private:
    bool InKept(const char* data, std::size_t size) const;
    void FlushRun();
    void FlushBuffer();
    void PutPendingCr();
    void AppendNew(const char* data, std::size_t size);
    void AppendNewWithLineEnds(const char* data, std::size_t size);

    ByteSink& out_;
    std::string_view kept_;
    std::size_t bufferSize_;
    std::string buffer_;
    const char* runBegin_ = nullptr; // bytes of kept held back: [runBegin_, runEnd_)
    const char* runEnd_ = nullptr;
    std::size_t written_ = 0;
    char lineEnd_ = 0;       // what each new CR LF becomes: '\n' or '\r', or 0 to stay CR LF
    bool pendingCr_ = false; // a CR written last, held until the next byte shows whether LF follows
    char lastByte_ = '\n';   // the last byte written to the sink
};

} // namespace varnoth

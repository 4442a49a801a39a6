// support/byte_sink.h: where writers put their output.
#pragma once

#include <cstddef>
#include <string>

namespace varnoth {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(const char* data, std::size_t size) = 0;
};

class MemorySink final : public ByteSink { // grows as needed; tests read .bytes
  public:
    void Write(const char* data, std::size_t size) override { bytes.append(data, size); }
    std::string bytes;
};

} // namespace varnoth

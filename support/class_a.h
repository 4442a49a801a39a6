// support/class_a.h: CClassA, a small object that holds one 32-bit value.
#pragma once

#include <cstdint>
#include <memory>

namespace varnoth {

class CClassA {
  public:
    virtual ~CClassA() = default;
    /// A new object holding value; the caller owns it.
    static std::unique_ptr<CClassA> Create(std::int32_t value) {
        return std::unique_ptr<CClassA>(new CClassA(value));
    }
    /// The value the object was made with.
    std::int32_t GetValue() const { return value_; }

  private:
    explicit CClassA(std::int32_t value) : value_(value) {}
    std::int32_t value_;
};

} // namespace varnoth

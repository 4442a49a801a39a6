// tests/case_names.h: the names of a table's cases as the names of the parameterised tests run
// over it.
#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>

namespace varnoth::testing {

/// Names each test of a table after its case's `name`, of which only letters and digits are kept
/// (the only characters a test's name may hold).
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char ch : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    }
};

} // namespace varnoth::testing

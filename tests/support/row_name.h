#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each row of a table of cases by its own name field, so that a
// failure reads "Suite/Test/CrLf" rather than "Suite/Test/3".
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};

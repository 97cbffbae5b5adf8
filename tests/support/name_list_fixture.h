#pragma once

#include "scratch_dir.h"
#include "test_name_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A test name list, with a scratch folder as the working directory.
class NameListTest : public ::testing::Test {
protected:
    void write(std::string_view bytes) { dir.write(TNameList::FileName, bytes); }
    void read() { list.ReadNames(list.arrNames); }
    // The load raises EInOutError with this code and message.
    void expectLoadFails(int code, const std::string& message);

    ScratchDir dir;
    TestNameList list;
};

// A names file the load cannot open, and what it must raise.
struct OpenFailureCase {
    const char* name;
    // Puts the bad "Names.txt" in place of the good one.
    std::function<void(const ScratchDir&)> prepare;
    int code;
    std::string message;

    friend void PrintTo(const OpenFailureCase& row, std::ostream* out) { *out << row.name; }
};

class OpenFailures : public NameListTest, public ::testing::WithParamInterface<OpenFailureCase> {
protected:
    // Loads a good file, puts the bad one in its place and loads again: the
    // second load raises the case's code and message, leaves the list
    // empty and keeps no handle open.
    void expectFailureLeavesTheListEmpty();
};

// Lines "name1" to "nameN", each ended by terminator.
std::string NumberedLines(int count, const std::string& terminator = "\n");

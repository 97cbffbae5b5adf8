#include "names/ordering.h"

#include "name_arrays.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The system's own sort in the C locale is the independent judge of byte
// order. Names hold any byte but the line feed that separates them for sort
// (and NUL, which it is not required to keep).
TEST(SortAgainstSystemSort, RandomByteNamesMatchCLocaleSort)
{
    ScratchDir dir;
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> names;
        for (int i = 0; i < 20; ++i) {
            std::string name;
            for (int n = length(random); n > 0; --n) {
                char c;
                do
                    c = static_cast<char>(byte(random));
                while (c == '\n');
                name += c;
            }
            names.push_back(name);
        }
        {
            std::ofstream out(dir.path() / "names", std::ios::binary);
            for (const auto& name : names)
                out << name << '\n';
        }
        FILE* sorted = ::popen("LC_ALL=C sort names", "r");
        ASSERT_NE(sorted, nullptr);
        std::string output;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, sorted)) > 0;)
            output.append(chunk, n);
        ASSERT_EQ(::pclose(sorted), 0);

        std::vector<std::string> expected;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            expected.push_back(line);

        arrstr list = ListOf(names);
        SortAtoZ(list, 20);
        ASSERT_EQ(FirstOf(list, 20), expected) << "round " << round;
    }
}

// Tests of game headers built, copied, changed, read and destroyed on several threads at once, as
// the reading threads and the interface thread do: every thread reads back what it wrote, and when
// all headers are gone the shared values are gone too. Also run under ThreadSanitizer.
#include "game/game_header.h"
#include "game/header_values.h"

#include <array>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace varnoth {
namespace {

TEST(GameHeaderThreads, HeadersSharingValuesOnManyThreadsReadBackAndLetGoEveryValue) {
    // Few shared texts, so that threads hold and let go of the very same values at once (the last
    // hold of one going while another thread holds it anew), and texts unique to each thread and
    // round, so that the pools keep growing while others read.
    const std::vector<std::string> shared = {
        "Carlsen, Magnus", "Caruana, Fabiano",   "1-0",        "0-1",
        "1/2-1/2",         std::string(40, 'S'), "2024.05.01", "Wijk aan Zee NED"};
    const HeaderValuePool::Usage before = SharedHeaderValueUsage();
    SSGFDetails fixed; // read by every thread while they change their own headers
    fixed.Set(SSGFDetails::White, "Fixed white player");
    fixed.Set(SSGFDetails::Event, std::string(100, 'E'));

    constexpr int kThreads = 8;
    constexpr int kRounds = 1500;
    std::vector<int> faults(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            int& fault = faults[static_cast<std::size_t>(t)];
            std::vector<SSGFDetails> kept;
            for (int round = 0; round < kRounds; ++round) {
                const std::string own = "thread " + std::to_string(t) + " round " +
                                        std::to_string(round) + std::string(round % 30, '.');
                const std::string_view white = shared[static_cast<std::size_t>(round + t) % 8];
                const std::string_view result = shared[2 + static_cast<std::size_t>(round) % 3];
                std::array<std::string_view, SSGFDetails::kCount> values{};
                values[SSGFDetails::White] = white;
                values[SSGFDetails::Black] = own;
                values[SSGFDetails::Result] = result;
                values[SSGFDetails::Site] = shared[7];
                // No header that outlives its round keeps a Round, so these values' last holds
                // go all the time while other threads take them anew.
                const std::string_view roundValue =
                    shared[static_cast<std::size_t>(round * 7 + t) % 8];
                values[SSGFDetails::Round] = roundValue;
                SSGFDetails header;
                header.Assign(values);

                SSGFDetails copy = header;
                copy.Set(SSGFDetails::Site, own);
                copy.Set(SSGFDetails::Black, copy[SSGFDetails::White]);
                fault += header[SSGFDetails::White] != white;
                fault += header[SSGFDetails::Black] != own;
                fault += header[SSGFDetails::Result] != result;
                fault += header[SSGFDetails::Site] != shared[7];
                fault += header[SSGFDetails::Round] != roundValue;
                fault += copy[SSGFDetails::Site] != own;
                fault += copy[SSGFDetails::Black] != white;
                fault += fixed[SSGFDetails::White] != "Fixed white player";
                fault += fixed[SSGFDetails::Event] != std::string(100, 'E');

                SSGFDetails same;
                same.Assign(values);
                fault += !(same == header);
                fault += copy == header;
                // Some headers live on past their round, to be let go of together at the end.
                if (round % 4 == 0) {
                    copy.Set(SSGFDetails::Round, "");
                    kept.push_back(std::move(copy));
                }
            }
            for (const SSGFDetails& header : kept)
                fault += header[SSGFDetails::Black].empty();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(faults[static_cast<std::size_t>(t)], 0) << "thread " << t;

    fixed.Clear();
    const HeaderValuePool::Usage after = SharedHeaderValueUsage();
    // Values held by many headers at once (the shared texts) are kept for good; every other
    // value went with its last header.
    EXPECT_LE(after.keptValues - before.keptValues, 5 * shared.size()) << "five fields";
    EXPECT_EQ(after.values - after.keptValues, before.values - before.keptValues)
        << "every value not kept for good let go with its last header";
}

} // namespace
} // namespace varnoth

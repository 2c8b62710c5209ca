// The last answer a stand-in gave to each of its state queries, by call and by what was asked
// (a key, or nothing), so that a query asked every frame is journaled only when its answer
// changes. Telling a repeated answer from a new one takes no allocation, so polling costs the
// frame nothing; remembering a new answer may allocate.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

class QueryAnswers {
public:
    // Whether this answer to `call` about `argument` differs from the last one, or is the
    // first; it is remembered either way. Answers are told apart by `code` and `text` together.
    bool Changed(std::string_view call, std::string_view argument, int code, std::string_view text = {});

private:
    struct Asked {
        std::string call;
        std::string argument;
    };
    struct AskedLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::pair<std::string_view, std::string_view>(a.call, a.argument) <
                   std::pair<std::string_view, std::string_view>(b.call, b.argument);
        }
    };
    struct AskedView {
        std::string_view call;
        std::string_view argument;
    };
    struct Answer {
        int code = 0;
        std::string text;
    };

    std::map<Asked, Answer, AskedLess> last_;
};

}  // namespace Platform

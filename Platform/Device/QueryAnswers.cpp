/*
 * Each call and argument pair holds one answer, overwritten in place when its code or text
 * differs, so answers 1, 2, 1 report true three times.
 */
#include "Platform/Device/QueryAnswers.h"

namespace Platform {

bool QueryAnswers::Changed(std::string_view call, std::string_view argument, int code, std::string_view text) {
    auto it = last_.find(AskedView{call, argument});
    if (it == last_.end()) {
        last_.emplace(Asked{std::string(call), std::string(argument)}, Answer{code, std::string(text)});
        return true;
    }
    Answer& last = it->second;
    if (last.code == code && last.text == text) return false;
    last.code = code;
    last.text.assign(text);
    return true;
}

}  // namespace Platform

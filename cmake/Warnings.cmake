# Warning and sanitizer flags shared by every target of the project.
add_library(mixstage_options INTERFACE)
target_compile_options(mixstage_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
# GCC 12 reports string concatenations at -O3 as overlapping copies (-Wrestrict), a known false
# positive of that release; the warning stays on everywhere else.
target_compile_options(mixstage_options INTERFACE $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(MIXSTAGE_WERROR)
  target_compile_options(mixstage_options INTERFACE -Werror)
endif()
if(MIXSTAGE_SANITIZE)
  target_compile_options(mixstage_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mixstage_options INTERFACE -fsanitize=address,undefined)
  # With the sanitizers' instrumentation GCC reports maybe-uninitialized values inside the
  # standard library (std::regex, std::function) that are not; the other builds keep it.
  target_compile_options(mixstage_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

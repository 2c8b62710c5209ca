#include "App/Host/SoundCard.h"

#include <dlfcn.h>

namespace Host {
namespace {

// ALSA reports every step of a failed open (a missing card, a missing "default" device) on
// standard error, many lines for one fact that the device reports itself in one line. SDL
// loads ALSA at run time, so its error handler is reached the same way, if it is there at all.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
public:
    QuietAlsa() {
        library_ = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library_) return;
        setHandler_ = reinterpret_cast<AlsaSetErrorHandler>(::dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&IgnoreAlsaError);
    }
    ~QuietAlsa() {
        // ALSA's own handler again, for anything it has to say while the game plays.
        if (setHandler_) setHandler_(nullptr);
        if (library_) ::dlclose(library_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
    AlsaSetErrorHandler setHandler_ = nullptr;
};

}  // namespace

std::unique_ptr<Engine::AudioSystem> OpenSoundCard() {
    QuietAlsa quiet;
    return Engine::AudioSystem::Create(Engine::AudioDeviceKind::Sdl);
}

}  // namespace Host

/*
 * Runs one Session per call and returns its exit code.
 */
#include "App/Host/Host.h"

#include "App/Host/Session.h"

namespace Host {

int Run(const HostOptions& options, const GameSetup& setup) {
    Session session(options, setup);
    return session.Run();
}

}  // namespace Host

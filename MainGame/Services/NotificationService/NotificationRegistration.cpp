/*
 * Waits out the configured delay, then starts the registration routine on this behaviour; the
 * manager is a local that ends with Run while the started routine continues.
 */
#include "MainGame/Services/NotificationService/NotificationRegistration.h"

#include "MainGame/Services/NotificationService/NotificationManager.h"

namespace MainGame::Services::NotificationService {

void NotificationRegistration::Start() { StartCoroutine(Run()); }

Engine::Routine NotificationRegistration::Run() {
    // Dividing by a float keeps fractions of a second: 1500 waits 1.5 seconds.
    co_await Engine::WaitForSeconds(static_cast<float>(delayMilliseconds) / 1000.0f);
    NotificationManager manager;
    StartCoroutine(manager.CheckRegisterNotificationChannel());
}

}  // namespace MainGame::Services::NotificationService

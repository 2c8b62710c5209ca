/*
 * On Android, asks the store whether a newer version is available and starts one of two update
 * flows according to its priority. Awake creates the client, Start launches the check, and the
 * check launches the chosen flow as a separate coroutine. On other platforms no client is created
 * and nothing runs.
 */
#include "MainGame/Services/UpdateService/InAppUpdateService.h"

#include <fmt/format.h>

#include "Engine/Core/Application.h"
#include "MainGame/Services/Utils/GameLogger.h"
#include "Platform/Device/Device.h"

namespace MainGame::Services::UpdateService {
namespace {

using Platform::Update::UpdateAvailability;
using Platform::Update::UpdateOptions;
using Utils::GameLogger;

bool OnAndroid() { return Engine::Application::platform() == Engine::RuntimePlatform::Android; }

}  // namespace

void InAppUpdateService::Awake() {
    if (OnAndroid()) appUpdateManager = Platform::Device::Current().update().CreateClient();
}

void InAppUpdateService::Start() {
    // Relies on Awake having run first; the pointer test keeps CheckForUpdate from being started
    // without a client, which it dereferences unchecked.
    if (OnAndroid() && appUpdateManager) StartCoroutine(CheckForUpdate());
}

Engine::Routine InAppUpdateService::CheckForUpdate() {
    GameLogger::Log("Start check for update");
    auto query = appUpdateManager->GetUpdateInfo();
    co_await query;
    // A failed query ends the check here, before Result is read.
    if (query.IsFaulted()) {
        GameLogger::LogError(fmt::format("Check update error {0}", Platform::Update::ToString(query.Error())));
        co_return;
    }
    // Refers into the query, which lives in this coroutine's frame, so it stays valid for the rest
    // of the routine.
    const Platform::Update::UpdateInfo& info = query.Result();
    GameLogger::Log("Check update successfully");
    GameLogger::Log(fmt::format("Check update result {0}:{1}", Platform::Update::ToString(info.availability), info.priority));
    if (info.availability != UpdateAvailability::Available) co_return;
    GameLogger::Log("App Update priority: " + std::to_string(info.priority));
    // The threshold itself counts as immediate; anything lower takes the flexible flow.
    if (info.priority >= kImmediatePriority) StartCoroutine(StartImmediateUpdate(info));
    else StartCoroutine(StartFlexibleUpdate(info));
}

// Takes the update info by value because CheckForUpdate, and the query holding the original, may
// end while this routine is still waiting.
Engine::Routine InAppUpdateService::StartImmediateUpdate(Platform::Update::UpdateInfo appUpdateInfoResult) {
    auto request = appUpdateManager->StartUpdate(appUpdateInfoResult, UpdateOptions::Immediate(true));
    // The store's screen takes over the game from here; what it answers changes nothing.
    co_await request;
}

Engine::Routine InAppUpdateService::StartFlexibleUpdate(Platform::Update::UpdateInfo appUpdateInfoResult) {
    auto request = appUpdateManager->StartUpdate(appUpdateInfoResult, UpdateOptions::Flexible(true));
    while (!request.IsCompleted()) co_await Engine::WaitForNextFrame();
}

}  // namespace MainGame::Services::UpdateService

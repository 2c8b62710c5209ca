// The one place the frame asks the device's OS for its API level ("SDK_INT" of
// "android.os.Build$VERSION"), through the platform's Android bridge.
#pragma once

namespace MainGame::Services::Utils {

// The OS API level. 0 when there is no device to ask; 0 with an error line when the bridge
// fails (off Android every bridge call does).
int ReadBuildVersionSdkInt();

}  // namespace MainGame::Services::Utils

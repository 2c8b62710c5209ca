// Facts about the application and the device, set by the host (window, headless runner, tests).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class RuntimePlatform { Android, Desktop, Editor };
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct ApplicationState {
    // The phone the game is made for: 1080 pixels wide at 420 dpi.
    static constexpr int kPhoneWidth = 1080;
    static constexpr float kPhoneDpi = 420;

    // A screen of this size shows the whole phone, scaled: the density follows the scale, so
    // that anything sized in dp (banners, prompts) keeps its share of the screen.
    void SetScreenSize(int width, int height) {
        screenWidth = width;
        screenHeight = height;
        if (width > 0) screenDpi = kPhoneDpi * static_cast<float>(width) / static_cast<float>(kPhoneWidth);
    }

    std::string identifier = "com.mixstage.game";
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    bool isEditor = false;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate = -1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = kPhoneDpi;
    bool isPaused = false;
    std::string persistentDataPath;       // the user's data folder (preferences, local logs)
    std::vector<std::string> openedUrls;  // every OpenURL, in order; the host may act on them
    // The text last put on the clipboard, and where the host passes it on: the system's
    // clipboard in the window. Without a writer (headless, tests) the text stays here only, so
    // that a scenario never overwrites the clipboard of the person running it.
    std::string clipboardText;
    std::function<bool(const std::string&)> clipboardWriter;
};

// Static access to the current runtime's facts, as game code expects them.
class Application {
public:
    static const std::string& identifier();
    static RuntimePlatform platform();
    static bool isEditor();
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void OpenURL(const std::string& url);
    static bool isPaused();
    static const std::string& persistentDataPath();
};

// The clipboard, as the host provides it (ApplicationState::clipboardWriter).
class Clipboard {
public:
    // Puts `text` on the clipboard; false when the host's clipboard refused it (the writer
    // says why in the log). The text is kept as clipboardText either way.
    static bool SetText(const std::string& text);
    static const std::string& text();
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
};

}  // namespace Engine

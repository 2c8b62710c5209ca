/*
 * Finds classes and makes intents for the game, and acts out the calls made on them. FindClass and
 * NewObject hand out objects from the runtime's Make; calls on those objects come back to Invoke,
 * InvokeStatic and Static, which match class, name and arguments by hand. A startActivity call
 * leads to StartActivity, which unpacks a chooser, shows the share sheet and covers the game until
 * CloseShareSheet undoes both. The runtime refers to the device weakly, so methods that need it
 * lock it first.
 */
#include "Platform/Android/AndroidBridge.h"

#include <fmt/format.h>

namespace Platform::Android {
namespace {

constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

// Null when the argument is missing or not text, so callers use it both as a type test and to read
// the value. The pointer leads into args and lasts only while that vector is unchanged.
const std::string* Text(const std::vector<JavaValue>& args, size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

std::shared_ptr<JavaObject> Object(const std::vector<JavaValue>& args, size_t i) {
    if (i >= args.size()) return nullptr;
    auto* o = std::get_if<std::shared_ptr<JavaObject>>(&args[i]);
    return o ? *o : nullptr;
}

// A missing field and one of another type both read as empty text: an extra put as the int 5 gives
// an empty string, not "5".
std::string FieldText(JavaObject& o, const char* name) {
    auto it = o.fields().find(name);
    if (it == o.fields().end()) return {};
    auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string();
}

// Being noreturn lets Invoke and InvokeStatic end with this call in place of a return value.
[[noreturn]] void NoSuchMethod(const std::string& className, const std::string& method, size_t argc) {
    throw JavaException(fmt::format("java.lang.NoSuchMethodError: no method {}.{} taking {} argument(s) of these types",
                                    className, method, argc));
}

}  // namespace

std::string ShortClassName(const std::string& className) {
    size_t cut = className.find_last_of(".$");
    return cut == std::string::npos ? className : className.substr(cut + 1);
}

// An object is written as its id and class only, without its fields, so a chooser that holds an
// intent is not followed further.
nlohmann::json ToJson(const JavaValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<T, std::shared_ptr<JavaObject>>)
                return v ? nlohmann::json{{"object", v->id()}, {"class", v->className()}} : nlohmann::json(nullptr);
            else return v;
        },
        value);
}

// --- the runtime --------------------------------------------------------------------------------

std::shared_ptr<JavaObject> JavaRuntime::Make(const std::string& className, bool isClass) {
    auto c = context.lock();
    if (!c) throw JavaException("java.lang.IllegalStateException: the device is gone");
    // The new object counts until its Dispose; dropping the last pointer to it without Dispose
    // leaves it counted.
    ++live;
    return std::make_shared<JavaObject>(c, shared_from_this(), c->NextObjectId(), className, isClass);
}

bool JavaRuntime::KnowsClass(const std::string& className) const {
    return className == kPlayerClassName || className == kIntentClassName || className == kActivityClassName ||
           className == kBuildVersionClassName;
}

// Compares the name alone, whatever the class: instance methods, static methods and static fields
// all pass through here.
void JavaRuntime::MaybeFail(const std::string& method) const {
    auto c = context.lock();
    if (c && !c->profile().android.failingCall.empty() && c->profile().android.failingCall == method)
        throw JavaException("java.lang.RuntimeException: " + method + " failed (as the device profile says)");
}

JavaValue JavaRuntime::Invoke(JavaObject& self, const std::string& method, std::vector<JavaValue>& args) {
    const std::string& cls = self.className();
    if (cls == kIntentClassName) {
        // The Java calls return the intent itself; the bridge does not hand out a second handle.
        if (method == "setAction" && args.size() == 1 && Text(args, 0)) {
            self.fields()["action"] = *Text(args, 0);
            return {};
        }
        if (method == "setType" && args.size() == 1 && Text(args, 0)) {
            self.fields()["type"] = *Text(args, 0);
            return {};
        }
        if (method == "putExtra" && args.size() == 2 && Text(args, 0)) {
            self.fields()[*Text(args, 0)] = args[1];
            return {};
        }
        if (method == "getAction" && args.empty()) return FieldText(self, "action");
    }
    if (cls == kActivityClassName && method == "startActivity" && args.size() == 1 && Object(args, 0)) {
        StartActivity(*Object(args, 0));
        return {};
    }
    NoSuchMethod(cls, method, args.size());
}

JavaValue JavaRuntime::InvokeStatic(JavaObject& cls, const std::string& method, std::vector<JavaValue>& args) {
    if (cls.className() == kIntentClassName && method == "createChooser" && args.size() == 2 && Object(args, 0) &&
        Text(args, 1)) {
        auto target = Object(args, 0);
        if (target->disposed()) throw JavaException("java.lang.IllegalStateException: the intent was released");
        auto chooser = Make(kIntentClassName, false);
        chooser->fields()["action"] = std::string(kActionChooser);
        // The chooser shares ownership of the target, so the intent outlives the caller's own
        // pointer to it.
        chooser->fields()[kExtraIntent] = target;
        chooser->fields()[kExtraTitle] = *Text(args, 1);
        return chooser;
    }
    NoSuchMethod(cls.className(), method, args.size());
}

JavaValue JavaRuntime::Static(JavaObject& cls, const std::string& field) {
    auto c = context.lock();
    // Each read makes a fresh activity object, which the caller must release like any other.
    if (cls.className() == kPlayerClassName && field == "currentActivity") return Make(kActivityClassName, false);
    if (cls.className() == kBuildVersionClassName && field == "SDK_INT" && c) return c->profile().android.apiLevel;
    if (cls.className() == kIntentClassName && field == "ACTION_SEND") return std::string(kActionSend);
    if (cls.className() == kIntentClassName && field == "EXTRA_TEXT") return std::string(kExtraText);
    throw JavaException("java.lang.NoSuchFieldError: " + cls.className() + "." + field);
}

void JavaRuntime::StartActivity(JavaObject& intent) {
    auto c = context.lock();
    if (!c) return;
    if (intent.disposed()) throw JavaException("java.lang.IllegalStateException: the intent was released");
    JavaObject* target = &intent;
    std::string title;
    // A chooser is unwrapped one level: with the title "Invite" around a send intent of the text
    // "Hi", target becomes the inner intent, title "Invite" and text "Hi". Without a chooser the
    // title stays empty and the sheet shows "Share". The inner intent must itself be a send
    // intent, so a chooser inside a chooser finds no activity.
    if (FieldText(intent, "action") == kActionChooser) {
        auto it = intent.fields().find(kExtraIntent);
        auto* inner = it == intent.fields().end() ? nullptr : std::get_if<std::shared_ptr<JavaObject>>(&it->second);
        if (!inner || !*inner) throw JavaException("android.content.ActivityNotFoundException: the chooser has no intent");
        target = inner->get();
        title = FieldText(intent, kExtraTitle);
    }
    if (FieldText(*target, "action") != kActionSend || FieldText(*target, "type") != "text/plain")
        throw JavaException("android.content.ActivityNotFoundException: no activity handles this intent");
    std::string text = FieldText(*target, kExtraText);

    // An open sheet must go first: sheetItem and sheetPaused describe one sheet, and overwriting
    // them would lose the item to remove and the value owed to Uncover.
    CloseShareSheet();
    sharedText = text;
    shareHistory.push_back(text);
    sheetPaused = c->Cover(c->profile().pausesApplication);
    ScreenItem item;
    item.kind = ItemKind::ShareSheet;
    item.sdk = "android";
    item.title = title.empty() ? "Share" : title;
    item.text = text;
    item.fullScreen = true;
    item.actions = {"close"};
    // Weak, so that neither the screen item nor the timer keeps the runtime alive.
    std::weak_ptr<JavaRuntime> weak = weak_from_this();
    item.act = [weak](std::string_view) {
        if (auto self = weak.lock()) self->CloseShareSheet();
    };
    sheetItem = c->display().Add(std::move(item));
    c->journal().Callback("android", "ShareSheetShown", {{"title", title}, {"text", text}});
    double duration = c->profile().android.shareSheetDuration;
    // A negative duration sets no timer; the sheet then stays until its close action or the next
    // share.
    if (duration >= 0) {
        int shown = sheetItem;
        // The timer closes just the sheet it was set for. If sheet 7 is closed by hand and sheet 9
        // is opened, the timer of 7 finds 9 in sheetItem and does nothing.
        c->AfterOnDevice(duration, [weak, shown] {
            if (auto self = weak.lock(); self && self->sheetItem == shown) self->CloseShareSheet();
        });
    }
}

// A sheetItem of 0 means that no sheet is open, and the call then does nothing, so closing twice
// neither uncovers the game twice nor journals a second close.
void JavaRuntime::CloseShareSheet() {
    auto c = context.lock();
    if (!c || sheetItem == 0) return;
    c->display().Remove(sheetItem);
    sheetItem = 0;
    c->Uncover(sheetPaused);
    sheetPaused = false;
    c->journal().Callback("android", "ShareSheetClosed");
}

// --- the bridge ---------------------------------------------------------------------------------

AndroidBridge::AndroidBridge(DeviceContext& context, bool absent)
    : StandIn(context, "android", absent), runtime_(std::make_shared<JavaRuntime>(context.weak_from_this(), absent)) {}

void AndroidBridge::CheckPresent() const {
    if (absent()) throw JavaException("java.lang.UnsatisfiedLinkError: there is no Android runtime on this device");
}

std::shared_ptr<JavaObject> AndroidBridge::FindClass(const std::string& className) {
    Record("FindClass", {{"class", className}});
    CheckPresent();
    if (!runtime_->KnowsClass(className)) throw JavaException("java.lang.ClassNotFoundException: " + className);
    return runtime_->Make(className, true);
}

std::shared_ptr<JavaObject> AndroidBridge::NewObject(const std::string& className, std::vector<JavaValue> args) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& v : args) a.push_back(ToJson(v));
    // Journaled before the checks, so refused calls show up too.
    Record("NewObject", {{"class", className}, {"args", a}});
    CheckPresent();
    // A known class other than the intent class, such as the activity, fails as not instantiable;
    // an unknown one fails as not found.
    if (className != kIntentClassName) {
        if (!runtime_->KnowsClass(className)) throw JavaException("java.lang.ClassNotFoundException: " + className);
        throw JavaException("java.lang.InstantiationException: " + className + " cannot be made by the bridge");
    }
    if (args.size() > 1 || (args.size() == 1 && !Text(args, 0)))
        throw JavaException("java.lang.NoSuchMethodError: no constructor of " + className + " takes these arguments");
    auto intent = runtime_->Make(className, false);
    if (args.size() == 1) intent->fields()["action"] = *Text(args, 0);
    return intent;
}

}  // namespace Platform::Android

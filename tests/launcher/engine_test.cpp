// The host layer: channels between the two sides, the engine project's
// paths, the plug-in registry.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "hosted_window.h"
#include "launcher_support.h"
#include "my_application.h"
#include "plugins/plugins.h"
#include "ui/platform/engine.h"

namespace launcher_test {
namespace {

using nb::engine::Messenger;

// Collects replies in order of arrival. A null reply is kept as nullopt, so it stays distinct from
// an empty text.
struct Replies {
    std::vector<std::optional<std::string>> texts;
    // Static, so that it can serve as a plain callback. The object travels through the data
    // pointer and must outlive the outstanding replies.
    static void collect(const char* reply, void* data) {
        static_cast<Replies*>(data)->texts.emplace_back(reply ? std::optional<std::string>(reply) : std::nullopt);
    }
};

TEST(Messenger, DeliversInOrderAndNeverInsideTheSendingCall) {
    ensureGtk();
    Messenger messenger;
    std::vector<std::string> received;
    messenger.setHandler("echo", [&](const std::string& message, Messenger::ResponsePtr response) {
        received.push_back(message);
        response->respond("re:" + message);
    });
    auto& api = messenger.api();
    Replies replies;
    for (const char* m : {"one", "two", "three"}) api.send(api.engine, "echo", m, &Replies::collect, &replies);
    // Sending only queues the messages. Handlers and replies run once the main loop turns, which
    // pumpUntil does below, so a sender is never re-entered from its own call.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(replies.texts.empty());
    ASSERT_TRUE(pumpUntil([&] { return replies.texts.size() == 3; }));
    EXPECT_EQ(received, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(replies.texts, (std::vector<std::optional<std::string>>{"re:one", "re:two", "re:three"}));
}

TEST(Messenger, UnhandledOrUnansweredMessagesGetAnEmptyReply) {
    ensureGtk();
    Messenger messenger;
    // The handler lets its response go without answering, and the sender must still get a null
    // reply instead of waiting forever.
    messenger.setHandler("silent", [](const std::string&, Messenger::ResponsePtr) {});
    // A message has one reply: the first answer counts and the second is dropped.
    messenger.setHandler("twice", [](const std::string&, Messenger::ResponsePtr response) {
        response->respond("first");
        response->respond("second");
    });
    auto& api = messenger.api();
    Replies replies;
    api.send(api.engine, "nobody", "x", &Replies::collect, &replies);
    api.send(api.engine, "silent", "x", &Replies::collect, &replies);
    api.send(api.engine, "twice", "x", &Replies::collect, &replies);
    ASSERT_TRUE(pumpUntil([&] { return replies.texts.size() == 3; }));
    // Leaves time for a surplus reply to arrive. Without it, a late "second" could go unnoticed
    // because the wait ends at three.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(replies.texts, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "first"}));
}

TEST(Messenger, NativeSideReachesTheApplicationsHandler) {
    ensureGtk();
    Messenger messenger;
    auto& api = messenger.api();
    std::vector<std::string> got;
    // A lambda without captures converts to the plain function pointer wanted here, so the vector
    // and the API reach it through the data pointer.
    api.set_message_handler(
        api.engine, "events",
        [](const char* message, NbResponseHandle* response, void* data) {
            auto* self = static_cast<std::pair<std::vector<std::string>*, NbEngineApi*>*>(data);
            self->first->push_back(message);
            self->second->respond(self->second->engine, response, "ok");
        },
        new std::pair<std::vector<std::string>*, NbEngineApi*>(&got, &api));
    std::vector<std::optional<std::string>> answers;
    messenger.sendToApp("events", "hello", [&](std::optional<std::string> r) { answers.push_back(r); });
    messenger.sendToApp("elsewhere", "lost", [&](std::optional<std::string> r) { answers.push_back(r); });
    // The same rule holds in this direction: sendToApp returns before the handler runs.
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(got, std::vector<std::string>{"hello"});
    // The handler's answer comes a turn later than the unhandled one.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt, "ok"}));
}

TEST(MethodChannel, MapsTheAnswersOfThePlugins) {
    HostedWindow host;
    struct Case {
        const char* channel;
        const char* method;
        const char* code;  // nullptr: a result
    };
    // Three outcomes are told apart: a method that the plug-in answers, a method it does not know,
    // and a channel on which nobody listens.
    for (const Case& c : {Case{NB_WINDOW_CONTROL_CHANNEL, "isPreventClose", nullptr},
                          Case{NB_WINDOW_CONTROL_CHANNEL, "noSuchMethod", "not-implemented"},
                          Case{"nembrasky/nothing", "anything", "no-handler"}}) {
        nb::MethodChannel channel(c.channel);
        Answer<nb::Json> answer;
        channel.invoke(c.method, nullptr, answer.onValue(), answer.onError());
        ASSERT_TRUE(answer.wait()) << c.method;
        if (c.code) {
            ASSERT_TRUE(answer.error) << c.method;
            EXPECT_EQ(answer.error->code, c.code);
        } else {
            ASSERT_TRUE(answer.value) << c.method;
            EXPECT_EQ(*answer.value, false);
        }
    }
    // With the engine detached, invoke() must still report through the error callback, so that
    // callers need no separate path for a missing host.
    nb::Engine::attach(nullptr);
    nb::MethodChannel channel(NB_WINDOW_CONTROL_CHANNEL);
    Answer<nb::Json> detached;
    channel.invoke("isPreventClose", nullptr, detached.onValue(), detached.onError());
    ASSERT_TRUE(detached.wait());
    ASSERT_TRUE(detached.error);
    EXPECT_EQ(detached.error->code, "no-engine");
}

TEST(MethodChannel, TheApplicationAnswersTheNativeSide) {
    HostedWindow host;
    nb::MethodChannel channel("nembrasky/test");
    // The returned value is sent back under "result". An exception becomes an "error" object
    // carrying its message, so it does not escape into the main loop.
    channel.setMethodCallHandler([](const std::string& method, const nb::Json& args) -> nb::Json {
        if (method == "fail") throw std::runtime_error("refused");
        return {{"method", method}, {"args", args}};
    });
    std::vector<std::optional<std::string>> answers;
    host.messenger.sendToApp("nembrasky/test", R"({"method":"add","args":[1,2]})",
                             [&](std::optional<std::string> r) { answers.push_back(r); });
    host.messenger.sendToApp("nembrasky/test", R"({"method":"fail"})",
                             [&](std::optional<std::string> r) { answers.push_back(r); });
    // Text that cannot be parsed gets an answer too, with the code bad-request, before the handler
    // could see a method name.
    host.messenger.sendToApp("nembrasky/test", "not json", [&](std::optional<std::string> r) { answers.push_back(r); });
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 3; }));
    // Guards the dereferences below, since an unanswered message would leave a nullopt here.
    ASSERT_TRUE(answers[0] && answers[1] && answers[2]);
    EXPECT_EQ(nb::Json::parse(*answers[0])["result"], (nb::Json{{"method", "add"}, {"args", {1, 2}}}));
    EXPECT_EQ(nb::Json::parse(*answers[1])["error"]["message"], "refused");
    EXPECT_EQ(nb::Json::parse(*answers[2])["error"]["code"], "bad-request");
}

TEST(MethodChannel, TheApplicationKeepsTheArgumentsItWasHanded) {
    ensureGtk();
    Messenger messenger;
    const char* argv[] = {"--chart", "Kovács Anna", nullptr};
    // A copy of the table, so the arguments set below do not alter the one the messenger holds.
    NbEngineApi api = messenger.api();
    // The count leaves out the closing null pointer. The list starts with the first real argument,
    // without a program name.
    api.argc = 2;
    api.argv = argv;
    api.assets_path = std::getenv("NEMBRASKY_ASSETS");
    nb::Engine::attach(&api);
    EXPECT_EQ(nb::Engine::arguments(), (std::vector<std::string>{"--chart", "Kovács Anna"}));
    // Detaching also clears the arguments, so nothing from the previous host remains visible.
    nb::Engine::attach(nullptr);
    EXPECT_TRUE(nb::Engine::arguments().empty());
    EXPECT_FALSE(nb::Engine::attached());
}

TEST(EngineProject, FindsTheLibraryAndTheAssetsNextToTheExecutable) {
    // Both variables are copied as strings before they are changed, because the pointers from
    // getenv may not survive that. They are restored at the end, since later tests in the same
    // process read the environment too.
    std::string savedLibrary = std::getenv("NEMBRASKY_APP_LIBRARY") ? std::getenv("NEMBRASKY_APP_LIBRARY") : "";
    std::string savedAssets = std::getenv("NEMBRASKY_ASSETS") ? std::getenv("NEMBRASKY_ASSETS") : "";
    unsetenv("NEMBRASKY_APP_LIBRARY");
    unsetenv("NEMBRASKY_ASSETS");
    // The link names the running test binary itself, so the expected paths do not depend on the
    // working directory.
    auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    NbEngineProject* project = nb_engine_project_new();
    EXPECT_EQ(nb_engine_project_get_app_library_path(project), (exeDir / "libnembrasky-app.so").string());
    EXPECT_EQ(nb_engine_project_get_assets_path(project), (exeDir / "assets").string());
    EXPECT_EQ(g_strv_length(nb_engine_project_get_entrypoint_arguments(project)), 0u);
    g_object_unref(project);

    setenv("NEMBRASKY_APP_LIBRARY", "/opt/app/libother.so", 1);
    setenv("NEMBRASKY_ASSETS", "/opt/app/assets", 1);
    // A fresh project is created after the variables are set. They take precedence over the paths
    // next to the executable and are used as given.
    project = nb_engine_project_new();
    EXPECT_STREQ(nb_engine_project_get_app_library_path(project), "/opt/app/libother.so");
    EXPECT_STREQ(nb_engine_project_get_assets_path(project), "/opt/app/assets");
    // The list ends with a null pointer, which is how its length is found. The casts are needed
    // because the function takes non-const strings.
    char* args[] = {const_cast<char*>("--a"), const_cast<char*>("b"), nullptr};
    nb_engine_project_set_entrypoint_arguments(project, args);
    args[0] = const_cast<char*>("changed");  // the project keeps its own copy
    gchar** kept = nb_engine_project_get_entrypoint_arguments(project);
    ASSERT_EQ(g_strv_length(kept), 2u);
    EXPECT_STREQ(kept[0], "--a");
    EXPECT_STREQ(kept[1], "b");
    g_object_unref(project);

    for (auto [name, value] : {std::pair{"NEMBRASKY_APP_LIBRARY", savedLibrary}, std::pair{"NEMBRASKY_ASSETS", savedAssets}}) {
        // An empty saved text stands for a variable that was not set, so it is removed instead of
        // being set to nothing.
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
}

TEST(LauncherTitleBarRule, WithoutAScreenTheWindowGetsTheHeaderBar) {
    // A null screen is a valid argument here and must lead to the header bar rather than a failed
    // lookup.
    EXPECT_TRUE(my_application_use_header_bar(nullptr));
}

TEST(PluginRegistry, RegistersTheFivePluginsInOrderOnTheView) {
    // GTK has to be initialised before the view, a widget, can be created.
    ensureGtk();
    NbEngineProject* project = nb_engine_project_new();
    NbEngineView* view = nb_engine_view_new(project);
    // A new widget starts with a floating reference. Sinking it makes the test an owner, so the
    // view stays valid after gtk_widget_destroy until the unref below.
    g_object_ref_sink(view);
    register_plugins(NB_PLUGIN_REGISTRY(view));
    // The names are compared as an ordered list, so a change in the registration order fails here
    // as well as a missing plug-in.
    EXPECT_EQ(nb::engine::pluginNames(view),
              (std::vector<std::string>{"PrintingPlugin", "ScreenInfoPlugin", "SqliteLibraryPlugin", "UrlOpenerPlugin",
                                        "WindowControlPlugin"}));
    // This registrar carries its own reference, which the test releases at the end, after the view
    // is gone.
    NbPluginRegistrar* registrar = nb_plugin_registry_get_registrar_for_plugin(NB_PLUGIN_REGISTRY(view), "Extra");
    EXPECT_STREQ(nb_plugin_registrar_get_name(registrar), "Extra");
    EXPECT_EQ(nb_plugin_registrar_get_view(registrar), GTK_WIDGET(view));
    // Destroying the widget comes first and the unref then gives up the test's own reference. The
    // order matters, because the pointer may no longer be used after the unref.
    gtk_widget_destroy(GTK_WIDGET(view));
    g_object_unref(view);
    // The registrar outlives the view without holding on to it.
    EXPECT_EQ(nb_plugin_registrar_get_view(registrar), nullptr);
    g_object_unref(registrar);
    g_object_unref(project);
}

}  // namespace
}  // namespace launcher_test

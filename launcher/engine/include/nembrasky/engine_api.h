#ifndef NEMBRASKY_ENGINE_API_H
#define NEMBRASKY_ENGINE_API_H
/*
 * The interface between the launcher's engine and the application library.
 *
 * The engine loads the application library and calls its entry point
 * NB_APP_ENTRY_POINT once, on the GTK main thread, after the native plug-ins
 * have been registered. The entry point receives this table. Everything the
 * application asks of the native side goes over named channels: a message is
 * UTF-8 text (a JSON document by convention, see the method-call layout
 * below), delivered in a later turn of the main loop, and answered by a reply
 * that arrives in a later turn again.
 *
 * Method-call layout used by every channel of the program:
 *   request  {"method": name, "args": value}
 *   reply    {"result": value}
 *         or {"error": {"code": text, "message": text, "details": value}}
 *         or {"notImplemented": true}
 * A channel with no handler answers with a NULL reply.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define NB_ENGINE_API_VERSION 1u
#define NB_APP_ENTRY_POINT "nembrasky_app_main"

typedef struct NbResponseHandle NbResponseHandle;

/* The answer to a message sent with send(); reply is NULL when nobody
 * handles the channel. The text is valid during the call only. */
typedef void (*NbReplyCallback)(const char* reply, void* user_data);

/* A message sent by the native side to the application. The handler must
 * answer exactly once with respond(), at once or later. */
typedef void (*NbMessageHandler)(const char* message, NbResponseHandle* response, void* user_data);

typedef struct NbEngineApi {
    uint32_t version;           /* NB_ENGINE_API_VERSION */
    void* engine;               /* first argument of every function below */
    int argc;                   /* the entry-point arguments: the command line */
    const char* const* argv;    /* after the program name, NULL-terminated */
    const char* assets_path;    /* the folder of the application's assets */
    void* view;                 /* the engine view: a GtkContainer that holds the
                                   application's content */

    /* Sends a message on a channel to the native side. */
    void (*send)(void* engine, const char* channel, const char* message,
                 NbReplyCallback reply, void* user_data);
    /* Installs (or with a NULL handler removes) the application's handler of
     * the messages the native side sends on a channel. */
    void (*set_message_handler)(void* engine, const char* channel,
                                NbMessageHandler handler, void* user_data);
    /* Answers a message received by a handler; reply NULL means "not handled". */
    void (*respond)(void* engine, NbResponseHandle* response, const char* reply);
    /* Ends the program: the engine closes its window and the launcher exits
     * with this status. */
    void (*exit)(void* engine, int status);
} NbEngineApi;

/* The entry point. It returns 0 when the application has started (it keeps
 * running on the main loop); any other value ends the program at once with
 * that status. */
typedef int (*NbAppEntryPoint)(const NbEngineApi* api);

#ifdef __cplusplus
}
#endif

#endif /* NEMBRASKY_ENGINE_API_H */

/*
 * Shows reminders as desktop notifications when PAGECRAFT_HAVE_LIBNOTIFY is defined. Create starts
 * libnotify and hands out an object only if that succeeded, so the destructor's notify_uninit has
 * a successful notify_init to undo.
 */
#include "platform/services/LibnotifyShower.h"

#include "engine/core/Log.h"

#ifdef PAGECRAFT_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace platform {

std::unique_ptr<NotificationShower> LibnotifyShower::Create(const std::string& appName) {
#ifdef PAGECRAFT_HAVE_LIBNOTIFY
    if (!notify_init(appName.c_str())) {
        engine::Log::Warning("[Notify] the desktop has no notification service");
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<NotificationShower>(new LibnotifyShower());
#else
    (void)appName;
    engine::Log::Info("[Notify] built without libnotify; reminders are logged");
    return nullptr;
#endif
}

LibnotifyShower::~LibnotifyShower() {
#ifdef PAGECRAFT_HAVE_LIBNOTIFY
    notify_uninit();
#endif
}

void LibnotifyShower::Show(const std::string& title, const std::string& text) {
#ifdef PAGECRAFT_HAVE_LIBNOTIFY
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), "pagecraft");
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        engine::Log::WarningF("[Notify] not shown: {}", error ? error->message : "unknown");
        if (error) g_error_free(error);
    }
    // Gives back the reference that notify_notification_new returned, whether or not the
    // notification was shown.
    g_object_unref(G_OBJECT(n));
#else
    (void)title;
    (void)text;
#endif
}

}  // namespace platform

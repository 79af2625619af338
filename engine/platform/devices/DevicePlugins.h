#pragma once

// Every device plugin interface the runtime owns (see Runtime.h): local notifications, the share
// sheet, the URL opener, vibration, network reachability and the publisher's analytics SDK. Each has a desktop
// implementation (Desktop*.h), chosen by default, and a scriptable one for tests (engine/runtime/ScriptedDevices.h).

#include "engine/platform/devices/IAnalytics.h"
#include "engine/platform/devices/INotifications.h"
#include "engine/platform/devices/IReachability.h"
#include "engine/platform/devices/IShareSheet.h"
#include "engine/platform/devices/IUrlOpener.h"
#include "engine/platform/devices/IVibration.h"

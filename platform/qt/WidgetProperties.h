// Names of the Qt properties the library attaches to its actions (platform only).
#pragma once

constexpr const char* kAfxCommandProperty = "afxCommand";            // the command id an action sends
constexpr const char* kAfxRecentEntryProperty = "afxRecentEntry";    // 0 placeholder, n recent file n
constexpr const char* kAfxRecentTextProperty = "afxRecentText";      // the placeholder's own text
constexpr const char* kAfxWindowEntryProperty = "afxWindowEntry";    // an item of the Window list
constexpr const char* kAfxAnnouncedProperty = "afxAnnouncedItem";    // a menu item with its own reader text
constexpr const char* kAfxSystemPromptProperty = "afxSystemPrompt";  // a system-menu item's prompt

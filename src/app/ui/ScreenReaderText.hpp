#pragma once

struct AppBuild;
struct RunPopups;

// The app's screens, popups and narration captions, watched for a screen reader (in a browser,
// the page's live region); called once every screen is built.
void AddScreenReaderFeed(AppBuild& app, const RunPopups& popups);

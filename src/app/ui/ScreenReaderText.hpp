#pragma once

struct AppBuild;

// The app's screens, popups (the timed explanations and the definitions among them), narration
// captions and save message, watched for a screen reader (in a browser, the page's live region);
// called once every screen is built.
void AddScreenReaderFeed(AppBuild& app);

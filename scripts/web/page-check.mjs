// Loads the web build's page in headless Chromium (WebGL 2 on SwiftShader), waits until the app
// has started and drawn some frames, and saves a screenshot. Driven through Chromium's DevTools
// protocol on a pipe: nothing but Node's own modules.
//   node page-check.mjs URL SCREENSHOT.png [--size WxH] [--frames N] [--background RRGGBB]
//                       [--click X,Y --downloads DIR]
// The screenshot is taken after N animation frames (10) from the app's start, in a window of
// WxH (1280x720). With --background, the top-left pixel must have that colour and at least one
// pixel in a hundred another one (something drawn on it). With --click, a mouse click at X,Y
// (CSS pixels) follows the N frames, and the screenshot waits for the downloads it starts: each
// is kept in DIR and named on the output; there must be one at least.
// Prints how long the app took from the page's start to those frames; fails (status 1) when
// the app does not start within a minute, the page reports an error or the pixels are wrong.
import { writeFileSync } from "node:fs";

import { decodePng, launch, openApp } from "./chromium.mjs";

const usage = "usage: node page-check.mjs URL SCREENSHOT.png [--size WxH] [--frames N] " +
    "[--background RRGGBB] [--click X,Y --downloads DIR]";
const [url, screenshot, ...options] = process.argv.slice(2);
const settings = { "--size": "1280x720", "--frames": "10", "--background": "", "--click": "",
    "--downloads": "" };
const patterns = { "--size": /^\d{2,5}x\d{2,5}$/, "--frames": /^[1-9]\d{0,5}$/,
    "--background": /^[0-9a-fA-F]{6}$/, "--click": /^\d{1,5},\d{1,5}$/, "--downloads": /./ };
for (let i = 0; i < options.length; i += 2) {
    const [name, value] = [options[i], options[i + 1]];
    if (!(name in settings) || value === undefined || !patterns[name].test(value)) {
        console.error(`page-check: ${name} ${value ?? ""} is not understood\n${usage}`);
        process.exit(2);
    }
    settings[name] = value;
}
if (!url || !screenshot || !settings["--click"] !== !settings["--downloads"]) {
    console.error(usage);
    process.exit(2);
}
const [width, height] = settings["--size"].split("x").map(Number);
const frameCount = Number(settings["--frames"]);

// Whether the picture is the app's screen on its background: see --background.
function checkBackground(png, hex) {
    const { width: w, height: h, channels, pixels } = decodePng(png);
    const expected = [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
    const at = (i) => [pixels[i], pixels[i + 1], pixels[i + 2]];
    const near = (rgb) => rgb.every((value, k) => Math.abs(value - expected[k]) <= 2);
    if (!near(at(0))) {
        throw new Error(`the top-left pixel is ${at(0).join(",")}, not ${expected.join(",")}`);
    }
    let other = 0;
    for (let i = 0; i < w * h * channels; i += channels) {
        other += near(at(i)) ? 0 : 1;
    }
    if (other * 100 < w * h) {
        throw new Error(`only ${other} of ${w * h} pixels are drawn over the background`);
    }
}

const browser = launch(width, height);
const { send, listen } = browser;

// Clicks, then waits up to 30 s for the downloads the click starts to end, a second after the
// last one began.
async function clickAndDownload(sessionId) {
    const folder = settings["--downloads"];
    const done = [];
    let begun = 0;
    let last = Date.now();
    listen((message) => {
        if (message.method === "Browser.downloadWillBegin") {
            ++begun;
            last = Date.now();
            console.log(`download: ${message.params.suggestedFilename}`);
        } else if (message.method === "Browser.downloadProgress" &&
                   message.params.state === "completed") {
            done.push(message.params.guid);
        }
    });
    await send("Browser.setDownloadBehavior",
        { behavior: "allowAndName", downloadPath: folder, eventsEnabled: true });
    const [x, y] = settings["--click"].split(",").map(Number);
    // Clicked again every two seconds until something downloads: on a slow machine the screen
    // the click is meant for may come later than the frames waited for.
    const limit = Date.now() + 30000;
    let clicked = 0;
    while (Date.now() < limit && (begun === 0 || done.length < begun || Date.now() - last < 1000)) {
        if (begun === 0 && Date.now() - clicked > 2000) {
            clicked = Date.now();
            for (const type of ["mousePressed", "mouseReleased"]) {
                await send("Input.dispatchMouseEvent",
                    { type, x, y, button: "left", clickCount: 1 }, sessionId);
            }
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    if (begun === 0 || done.length < begun) {
        throw new Error(`the click started ${begun} downloads, ${done.length} of them ended`);
    }
}

let status = 0;
try {
    const { sessionId, errors, time, canvas, page } = await openApp(browser, url, frameCount);
    console.log(`${frameCount} frames drawn ${(time / 1000).toFixed(2)} s after the page's start, ` +
        `canvas ${canvas} in a page of ${page}`);
    if (settings["--click"]) {
        await clickAndDownload(sessionId);
    }
    const shot = await send("Page.captureScreenshot", { format: "png" }, sessionId);
    const png = Buffer.from(shot.data, "base64");
    writeFileSync(screenshot, png);
    if (settings["--background"]) {
        checkBackground(png, settings["--background"]);
    }
    if (errors.length) {
        throw new Error(`the page reported: ${errors.join("; ")}`);
    }
} catch (failure) {
    console.error(`page-check: ${failure.message}`);
    if (browser.log().includes("FATAL")) {
        console.error(browser.log());
    }
    status = 1;
} finally {
    await browser.close();
}
process.exit(status);

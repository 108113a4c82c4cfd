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
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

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

// The RGB(A) pixels of a non-interlaced 8-bit PNG, as Chromium writes its screenshots.
function decodePng(png) {
    let offset = 8;
    let header;
    const data = [];
    while (offset < png.length) {
        const length = png.readUInt32BE(offset);
        const type = png.toString("latin1", offset + 4, offset + 8);
        const body = png.subarray(offset + 8, offset + 8 + length);
        if (type === "IHDR") {
            header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4),
                depth: body[8], colour: body[9], interlace: body[12] };
        } else if (type === "IDAT") {
            data.push(body);
        }
        offset += 12 + length;
    }
    if (!header || header.depth !== 8 || ![2, 6].includes(header.colour) || header.interlace) {
        throw new Error("the screenshot is not an 8-bit RGB or RGBA PNG");
    }
    const channels = header.colour === 6 ? 4 : 3;
    const stride = header.width * channels;
    const raw = inflateSync(Buffer.concat(data));
    const pixels = Buffer.alloc(stride * header.height);
    for (let y = 0; y < header.height; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const guess = left + up - corner;
            const [a, b, c] = [Math.abs(guess - left), Math.abs(guess - up), Math.abs(guess - corner)];
            const predicted = [0, left, up, (left + up) >> 1,
                a <= b && a <= c ? left : b <= c ? up : corner][filter];
            pixels[y * stride + x] = (raw[y * (stride + 1) + 1 + x] + predicted) & 255;
        }
    }
    return { ...header, channels, pixels };
}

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

const browser = process.env.CHROMIUM || "chromium";
const profile = mkdtempSync(join(tmpdir(), "pharmaco-chromium-"));
const flags = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--remote-debugging-pipe", "--no-first-run", "--disable-quic",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
];
// Chromium's sandbox does not start for root; users run this as themselves, with it.
if (process.getuid?.() === 0) {
    flags.push("--no-sandbox");
}
const chromium = spawn(browser, [...flags, "about:blank"],
    { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
let chromiumLog = "";
chromium.stderr.on("data", (chunk) => { chromiumLog += chunk; });

let nextId = 1;
const pending = new Map();
const listeners = [];
let received = "";
chromium.stdio[4].on("data", (chunk) => {
    received += chunk;
    let end;
    while ((end = received.indexOf("\0")) >= 0) {
        const message = JSON.parse(received.slice(0, end));
        received = received.slice(end + 1);
        if (message.id && pending.has(message.id)) {
            const { resolve, reject } = pending.get(message.id);
            pending.delete(message.id);
            message.error ? reject(new Error(message.error.message)) : resolve(message.result);
        } else {
            listeners.forEach((listen) => listen(message));
        }
    }
});
function send(method, params = {}, sessionId) {
    const id = nextId++;
    chromium.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

// Clicks, then waits up to 30 s for the downloads the click starts to end, a second after the
// last one began.
async function clickAndDownload(sessionId) {
    const folder = settings["--downloads"];
    const done = [];
    let begun = 0;
    let last = Date.now();
    listeners.push((message) => {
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

const errors = [];
let status = 0;
try {
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    listeners.push((message) => {
        if (message.sessionId !== sessionId) {
            return;
        }
        if (message.method === "Runtime.exceptionThrown") {
            errors.push(message.params.exceptionDetails.exception?.description ??
                message.params.exceptionDetails.text);
        } else if (message.method === "Runtime.consoleAPICalled") {
            const text = message.params.args.map((arg) => arg.value ?? arg.description).join(" ");
            console.log(`page ${message.params.type}: ${text}`);
        }
    });
    await send("Runtime.enable", {}, sessionId);
    await send("Page.enable", {}, sessionId);
    await send("Page.navigate", { url }, sessionId);
    // Started: main has run and the page has drawn the frames asked for since.
    const started = await send("Runtime.evaluate", {
        awaitPromise: true, returnByValue: true, expression: `new Promise((resolve, reject) => {
            const limit = performance.now() + 60000;
            const wait = () => {
                if (typeof Module !== "undefined" && Module.calledRun) {
                    let frames = 0;
                    const count = () => ++frames < ${frameCount} ? requestAnimationFrame(count)
                                                       : resolve({ time: performance.now(),
                        canvas: Module.canvas.width + "x" + Module.canvas.height,
                        page: innerWidth + "x" + innerHeight });
                    requestAnimationFrame(count);
                } else if (performance.now() > limit) {
                    reject(new Error("the app did not start within a minute"));
                } else {
                    setTimeout(wait, 20);
                }
            };
            wait();
        })`,
    }, sessionId);
    if (started.exceptionDetails) {
        throw new Error(started.exceptionDetails.exception?.description ?? "the page failed");
    }
    const { time, canvas, page } = started.result.value;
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
    if (chromiumLog.includes("FATAL")) {
        console.error(chromiumLog);
    }
    status = 1;
} finally {
    // Closed through the protocol, so that its helper processes end with it; killed if it hangs.
    const exited = new Promise((resolve) => chromium.once("exit", resolve));
    send("Browser.close").catch(() => {});
    const hung = setTimeout(() => chromium.kill("SIGKILL"), 5000);
    await exited;
    clearTimeout(hung);
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}
process.exit(status);

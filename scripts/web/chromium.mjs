// Headless Chromium (WebGL 2 on SwiftShader) driven through its DevTools protocol on a pipe:
// nothing but Node's own modules. Shared by the page's checks.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

// The RGB(A) pixels of a non-interlaced 8-bit PNG, as Chromium writes its screenshots.
export function decodePng(png) {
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

// Starts Chromium with a page of width x height CSS pixels, and extra flags. Returns { send(method, params,
// sessionId), listen(callback), close(), log() }; close ends it and its helper processes.
export function launch(width, height, extraFlags = []) {
    const browser = process.env.CHROMIUM || "chromium";
    const profile = mkdtempSync(join(tmpdir(), "pharmaco-chromium-"));
    const flags = [
        "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--remote-debugging-pipe", "--no-first-run", "--disable-quic",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        `--user-data-dir=${profile}`, `--window-size=${width},${height}`, ...extraFlags,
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
    const send = (method, params = {}, sessionId) => {
        const id = nextId++;
        chromium.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
        return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
    };
    const close = async () => {
        // Closed through the protocol, so that its helper processes end with it; killed if it
        // hangs.
        const exited = new Promise((resolve) => chromium.once("exit", resolve));
        send("Browser.close").catch(() => {});
        const hung = setTimeout(() => chromium.kill("SIGKILL"), 5000);
        await exited;
        clearTimeout(hung);
        rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    };
    return { send, listen: (callback) => listeners.push(callback), close,
        log: () => chromiumLog, width, height };
}

// Opens url in a new tab and waits until the app has started and drawn frameCount animation
// frames (a minute at most). Returns { sessionId, time, canvas, page, errors } where errors
// fills with what the page throws; beforeLoad, a script, runs in the page before its own.
export async function openApp(browser, url, frameCount, beforeLoad = "") {
    const { send, listen } = browser;
    const { targetId } = await send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    const errors = [];
    listen((message) => {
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
    // The page itself of the size asked for, whatever room the headless window's frame takes.
    await send("Emulation.setDeviceMetricsOverride", { width: browser.width,
        height: browser.height, deviceScaleFactor: 1, mobile: false }, sessionId);
    if (beforeLoad) {
        await send("Page.addScriptToEvaluateOnNewDocument", { source: beforeLoad }, sessionId);
    }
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
    return { sessionId, errors, ...started.result.value };
}

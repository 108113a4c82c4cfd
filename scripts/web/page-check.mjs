// Loads the web build's page in headless Chromium (WebGL 2 on SwiftShader), waits until the app
// has started and drawn some frames, and saves a screenshot. Driven through Chromium's DevTools
// protocol on a pipe: nothing but Node's own modules.
//   node page-check.mjs URL SCREENSHOT.png [WIDTHxHEIGHT [FRAMES]]
// The screenshot is taken after FRAMES animation frames (10) from the app's start.
// Prints how long the app took from the page's start to its first frames; fails (status 1) when
// the app does not start within a minute or the page reports an error.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [url, screenshot, size = "1280x720", frameText = "10"] = process.argv.slice(2);
if (!url || !screenshot || !/^\d+x\d+$/.test(size) || !/^[1-9]\d{0,5}$/.test(frameText)) {
    console.error("usage: node page-check.mjs URL SCREENSHOT.png [WIDTHxHEIGHT [FRAMES]]");
    process.exit(2);
}
const [width, height] = size.split("x").map(Number);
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
                    const count = () => ++frames < ${Number(frameText)} ? requestAnimationFrame(count)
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
    console.log(`${frameText} frames drawn ${(time / 1000).toFixed(2)} s after the page's start, ` +
        `canvas ${canvas} in a page of ${page}`);
    const shot = await send("Page.captureScreenshot", { format: "png" }, sessionId);
    writeFileSync(screenshot, Buffer.from(shot.data, "base64"));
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

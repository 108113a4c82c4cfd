// Walks the served page through a lesson in headless Chromium, as a learner would, by clicks,
// keys and touches at 1280x720: entry (a tap on "En classe", which must start the sound) -> case 2 -> board (Patarémacol, tablet,
// 1000 mg with the arrow keys) -> summary ("Écouter", then Tab to "Lancer la simulation" and
// Return) -> the run (a finger's drag must turn the 3D anatomy and a two-finger pinch bring it
// closer; then at the top speed) -> evaluation (Return on "Continuer") -> end. Each
// screen is waited for through the page's live region, which must also have said the focused
// control and the narration. On the end screen a pixel on each curve must have its amount's
// colour where the native table puts the curve, and "Enregistrer" must download the report's
// 1600x1200 PNG and a CSV whose figures are the native table's.
//   node lesson-walk.mjs URL NATIVE_CURVES.csv OUT_DIR
// NATIVE_CURVES.csv: `pktable curves tablet pataremacol`. Screenshots and downloads go to
// OUT_DIR. Fails (status 1) naming the first step that went wrong.
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { decodePng, launch, openApp } from "./chromium.mjs";

const [url, curvesFile, out] = process.argv.slice(2);
if (!url || !curvesFile || !out) {
    console.error("usage: node lesson-walk.mjs URL NATIVE_CURVES.csv OUT_DIR");
    process.exit(2);
}
const width = 1280;
const height = 720;
const downloads = join(out, "downloads");
rmSync(downloads, { recursive: true, force: true });
mkdirSync(downloads, { recursive: true });

// The amounts' curve colours on the app's dark graph, in the table's column order.
const amounts = [
    { name: "released", label: "Libéré", rgb: [225, 250, 20] },
    { name: "absorbed", label: "Absorbé", rgb: [255, 120, 95] },
    { name: "degraded", label: "Dégradé", rgb: [210, 125, 255] },
    { name: "eliminated", label: "Éliminé", rgb: [120, 250, 240] },
];
// The end screen's plotting area at 1280x720: 0 % at the bottom, 100 % at the top, minute 0 on
// the left and 15 hours at the last labelled tick.
const plot = { left: 705, bottom: 549, top: 187, pixelsPerHour: (1160 - 705) / 15 };

const table = readFileSync(curvesFile, "utf8").trim().split("\n").map((line) => line.split(","));
const columns = table[0];
const rows = table.slice(1).map((row) => row.map(Number));

// Sound only after a gesture, as in a learner's browser (a headless one plays at once).
const browser = launch(width, height, ["--autoplay-policy=document-user-activation-required"]);
const { send } = browser;
let sessionId;
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function evaluate(expression) {
    const result = await send("Runtime.evaluate",
        { expression, returnByValue: true, awaitPromise: true }, sessionId);
    if (result.exceptionDetails) {
        throw new Error(result.exceptionDetails.exception?.description ?? expression);
    }
    return result.result.value;
}

// SDL takes a button's position from the pointer's last move: the hand moves there first.
async function click(x, y) {
    await send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y }, sessionId);
    await wait(60);
    for (const type of ["mousePressed", "mouseReleased"]) {
        await send("Input.dispatchMouseEvent",
            { type, x, y, button: "left", clickCount: 1 }, sessionId);
        await wait(60);
    }
    await send("Input.dispatchMouseEvent", { type: "mouseMoved", x: 5, y: 5 }, sessionId);
}

const keyCodes = { Tab: 9, Enter: 13, ArrowRight: 39 };
async function press(key) {
    for (const type of ["keyDown", "keyUp"]) {
        await send("Input.dispatchKeyEvent",
            { type, key, code: key, windowsVirtualKeyCode: keyCodes[key] }, sessionId);
        await wait(60);
    }
}

async function touch(type, points) {
    await send("Input.dispatchTouchEvent",
        { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) }, sessionId);
    await wait(50);
}

// Everything the live region has said since the page started, in order.
const said = () => evaluate("window.said");

// Waits until the live region has said a text containing `part` after the first `from`
// messages; returns the count said then.
async function heard(part, from, seconds, step) {
    const limit = Date.now() + seconds * 1000;
    for (;;) {
        const messages = await said();
        if (messages.slice(from).some((text) => text.includes(part))) {
            // The screen's own entrance ends before a learner's hand gets there.
            await wait(800);
            return messages.length;
        }
        if (Date.now() > limit) {
            throw new Error(`${step}: the live region never said "${part}" ` +
                `(it said: ${JSON.stringify(messages.slice(from))})`);
        }
        await wait(200);
    }
}

async function screenshot(name) {
    const shot = await send("Page.captureScreenshot", { format: "png" }, sessionId);
    const png = Buffer.from(shot.data, "base64");
    writeFileSync(join(out, name), png);
    return decodePng(png);
}

// Share of the pixels of a rectangle that differ between two screenshots.
function changed(a, b, [x0, y0, x1, y1]) {
    let differ = 0;
    for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
            const i = (y * a.width + x) * a.channels;
            const j = (y * b.width + x) * b.channels;
            differ += [0, 1, 2].some((k) => Math.abs(a.pixels[i + k] - b.pixels[j + k]) > 24) ? 1 : 0;
        }
    }
    return differ / ((x1 - x0) * (y1 - y0));
}

// For each amount, the minutes sampled where a pixel within 4 rows of the table's point has the
// amount's colour; a dashed curve may have a gap at some of them.
function checkCurves(picture) {
    const near = (x, y, rgb) => {
        const i = (y * picture.width + x) * picture.channels;
        return rgb.every((value, k) => Math.abs(picture.pixels[i + k] - value) <= 40);
    };
    const minutes = [120, 240, 360, 480, 600, 720, 840];
    const failures = [];
    for (const amount of amounts) {
        const column = columns.indexOf(amount.name);
        let found = 0;
        for (const minute of minutes) {
            const percent = rows[minute][column];
            const x = Math.round(plot.left + (minute / 60) * plot.pixelsPerHour);
            const y = Math.round(plot.bottom - (percent / 100) * (plot.bottom - plot.top));
            let hit = false;
            for (let dy = -4; dy <= 4 && !hit; ++dy) {
                for (let dx = -3; dx <= 3 && !hit; ++dx) {
                    hit = near(x + dx, y + dy, amount.rgb);
                }
            }
            found += hit ? 1 : 0;
        }
        console.log(`curve ${amount.label}: its colour at ${found} of ${minutes.length} minutes`);
        if (found * 2 < minutes.length) {
            failures.push(amount.label);
        }
    }
    if (failures.length) {
        throw new Error(`end screen: no curve of its colour where the table puts ${failures.join(", ")}`);
    }
}

// The PNG's header says 1600x1200; the CSV has its byte-order mark, its headings and, for every
// minute of the run, the native table's four percents.
function checkDownloads(files) {
    const pngs = files.filter((f) => f.bytes.subarray(0, 8).equals(
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])));
    if (pngs.length !== 1 || pngs[0].bytes.readUInt32BE(16) !== 1600 ||
        pngs[0].bytes.readUInt32BE(20) !== 1200) {
        throw new Error(`"Enregistrer": ${pngs.length} PNG downloads, not one of 1600x1200`);
    }
    decodePng(pngs[0].bytes);
    const csvs = files.filter((f) => f.bytes.subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf])));
    if (csvs.length !== 1) {
        throw new Error(`"Enregistrer": ${csvs.length} CSV downloads, not one`);
    }
    const lines = csvs[0].bytes.toString("utf8").slice(1).split(/\r?\n/);
    const heading = lines.findIndex((line) => line.startsWith("Minute;"));
    if (heading < 0 || !lines[heading].startsWith(
        "Minute;Libéré (%);Absorbé (%);Dégradé (%);Éliminé (%)")) {
        throw new Error('"Enregistrer": the CSV has no "Minute;Libéré (%);..." heading');
    }
    const data = lines.slice(heading + 1).filter((line) => /^\d+;/.test(line));
    // The run of a tablet of Patarémacol lasts 998 minutes: 0 to 998.
    if (data.length !== 999) {
        throw new Error(`"Enregistrer": the CSV has ${data.length} minutes, not the run's 999`);
    }
    // The table's unrounded percents, written with a decimal comma.
    const text = readFileSync(curvesFile, "utf8").trim().split("\n").map((line) => line.split(","));
    const wanted = amounts.map((amount) => columns.indexOf(`${amount.name}_raw`));
    data.forEach((line, i) => {
        const expected = [text[i + 1][0], ...wanted.map((column) => text[i + 1][column])]
            .map((cell) => cell.replace(".", ",")).join(";");
        if (!line.startsWith(`${expected};`)) {
            throw new Error(`"Enregistrer": the CSV's line "${line}" does not start with the ` +
                `table's "${expected}"`);
        }
    });
    console.log(`downloads: ${pngs[0].name} (1600x1200), ${csvs[0].name} (${data.length} minutes ` +
        "as in the native table)");
}

let status = 0;
let step = "start";
try {
    // Everything the live region says, recorded from the page's start.
    const started = await openApp(browser, url, 10, `window.said = [];
        addEventListener("DOMContentLoaded", () => {
            const live = document.getElementById("live");
            new MutationObserver(() => said.push(live.textContent))
                .observe(live, { childList: true, characterData: true, subtree: true });
        });`);
    sessionId = started.sessionId;
    const canvasName = await evaluate(`document.getElementById("canvas").getAttribute("aria-label")`);
    if (!canvasName) {
        throw new Error("the canvas has no accessible name");
    }
    await send("Browser.setDownloadBehavior",
        { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });

    step = "entry";
    let count = await heard("Pharmacocinétique", 0, 20, step);
    const soundBefore = await evaluate("Module.SDL2?.audioContext?.state ?? 'none'");
    await screenshot("entry.png");
    // The first gesture a tap, as on a tablet: a touch's start does not let a page play sound.
    await touch("touchStart", [[466, 430]]);
    await touch("touchEnd", []);
    await wait(300);
    const soundAfter = await evaluate("Module.SDL2?.audioContext?.state ?? 'none'");
    console.log(`sound: ${soundBefore} before the first tap, ${soundAfter} after it`);
    if (soundBefore !== "suspended" || soundAfter !== "running") {
        throw new Error(`entry: the sound is ${soundBefore} before the first tap and ` +
            `${soundAfter} after it, not suspended then running`);
    }
    step = "cases";
    count = await heard("Choisissez un cas clinique", count, 20, step);
    await screenshot("cases.png");
    await click(926, 270);
    step = "board";
    count = await heard("Administrez un médicament", count, 20, step);
    await click(620, 177);
    await click(599, 369);
    // The dose slider's handle, then nine steps of 100 mg with the arrow key and one with the
    // slider's "+" button.
    await click(600, 527);
    for (let i = 0; i < 9; ++i) {
        await press("ArrowRight");
    }
    await click(1176, 527);
    await screenshot("board.png");
    await click(1073, 650);
    step = "summary";
    count = await heard("Votre choix. Patarémacol 1000 mg (comprimé)", count, 20, step);
    await click(646, 613);
    await heard("Patarémacol sous forme de comprimé", count, 20, "summary's narration");
    // Tab to "Lancer la simulation": the live region names each control reached.
    let reached = false;
    for (let i = 0; i < 12 && !reached; ++i) {
        await press("Tab");
        await wait(150);
        reached = (await said()).at(-1) === "Lancer la simulation";
    }
    if (!reached) {
        throw new Error('summary: Tab never reached "Lancer la simulation" (the live region ' +
            `said ${JSON.stringify((await said()).slice(count))})`);
    }
    count = (await said()).length;
    await press("Enter");
    step = "run";
    count = await heard("Patarémacol", count, 20, step);
    // "×1" plays the run whatever pause the keys may have left.
    await click(112, 673);
    await wait(800);
    // The anatomy's area, left of the curves, under its switches.
    const view = [20, 150, 700, 630];
    const still = await screenshot("run.png");
    await wait(500);
    const again = await screenshot("run-again.png");
    const noise = changed(still, again, view);
    const fingers = async (from, to) => {
        await touch("touchStart", from);
        for (let k = 1; k <= 8; ++k) {
            await touch("touchMove", from.map(([x, y], i) =>
                [x + ((to[i][0] - x) * k) / 8, y + ((to[i][1] - y) * k) / 8]));
        }
        await touch("touchEnd", []);
        await wait(1500);
    };
    await fingers([[250, 420]], [[450, 420]]);
    const turned = await screenshot("run-turned.png");
    const turn = changed(again, turned, view);
    await fingers([[330, 400], [370, 400]], [[200, 400], [500, 400]]);
    const closer = await screenshot("run-closer.png");
    const zoom = changed(turned, closer, view);
    console.log(`touch: ${(turn * 100).toFixed(1)} % of the anatomy changed by a drag, ` +
        `${(zoom * 100).toFixed(1)} % by a pinch (${(noise * 100).toFixed(1)} % by the run alone)`);
    if (turn < noise + 0.1 || zoom < noise + 0.1) {
        throw new Error("run: a finger's drag or a two-finger pinch left the anatomy as it was");
    }
    await click(221, 673);
    step = "evaluation";
    const runStart = Date.now();
    count = await heard("Résultat", count, 240, step);
    console.log(`run: the evaluation ${((Date.now() - runStart) / 1000).toFixed(1)} s after "×4"`);
    await wait(1000);
    await press("Enter");
    step = "end";
    count = await heard("Récapitulatif", count, 20, step);
    await wait(1500);
    checkCurves(await screenshot("end.png"));

    step = "save";
    const names = [];
    const done = [];
    browser.listen((message) => {
        if (message.method === "Browser.downloadWillBegin") {
            names.push(message.params.suggestedFilename);
        } else if (message.method === "Browser.downloadProgress" &&
                   message.params.state === "completed") {
            done.push(message.params.guid);
        }
    });
    await click(1160, 44);
    await heard("Téléchargés", count, 20, step);
    const limit = Date.now() + 30000;
    while ((names.length < 2 || done.length < names.length) && Date.now() < limit) {
        await wait(100);
    }
    const files = readdirSync(downloads).map((guid) =>
        ({ name: guid, bytes: readFileSync(join(downloads, guid)) }));
    console.log(`downloads named: ${names.join(", ")}`);
    checkDownloads(files);
    if (started.errors.length) {
        throw new Error(`the page reported: ${started.errors.join("; ")}`);
    }
    console.log("lesson walked: entry, cases, board, summary, run, evaluation, end");
} catch (failure) {
    console.error(`lesson-walk (${step}): ${failure.message}`);
    if (sessionId) {
        await screenshot("failure.png").catch(() => {});
        console.error(`lesson-walk: the page as it was is in ${join(out, "failure.png")}`);
    }
    if (browser.log().includes("FATAL")) {
        console.error(browser.log());
    }
    status = 1;
} finally {
    await browser.close();
}
process.exit(status);

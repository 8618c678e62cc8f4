// Opens every page of generated documentation sites in headless Chromium and checks what a reader meets:
// no console error, no broken link, nothing fetched from the network, no sideways scroll on a phone or a wide
// screen, the 汉语/文言 switch and its memory, the current module in view, and the accessibility rules that
// the style sheets and the script answer for.
//
//   node 浏览器测试.js 站点目录… [--截图 目录]
"use strict";

const fs = require("fs");
const path = require("path");
const { pathToFileURL, fileURLToPath } = require("url");
const { chromium } = require("playwright-core");

const 参数 = process.argv.slice(2);
const 截图位置 = 参数.indexOf("--截图");
const 截图目录 = 截图位置 >= 0 ? 参数.splice(截图位置, 2)[1] : null;
const 站点们 = 参数;

const 宽度们 = [360, 1440];

// Rules that only the page markup could satisfy; the assets cannot mend them, so they are not counted.
const 标记所定规则 = new Set([
  "page-has-heading-one", // a module page's headings start at h2
]);

const 问题们 = [];
function 报告(站点, 页, 文字) {
  问题们.push(`${path.basename(站点)}/${页}: ${文字}`);
}

function 找浏览器() {
  if (process.env.QY_CHROMIUM) return process.env.QY_CHROMIUM;
  for (const 目录 of (process.env.PATH || "").split(path.delimiter)) {
    for (const 名 of ["chromium", "chromium-browser", "google-chrome"]) {
      const 全 = path.join(目录, 名);
      if (fs.existsSync(全)) return 全;
    }
  }
  throw new Error("Chromium is not on PATH; install the Debian package chromium or set QY_CHROMIUM");
}

function 页面们(站点) {
  return fs.readdirSync(站点).filter((名) => 名.endsWith(".html")).sort();
}

// A tab that shows one page after another and reports its console errors, uncaught exceptions, requests that
// are not files of the site and files that are missing, against the page that it shows.
async function 新标签(上下文, 站点, 宽度) {
  const 页 = await 上下文.newPage();
  await 页.setViewportSize({ width: 宽度, height: 900 });
  let 当前 = "";
  页.on("console", (消息) => {
    if (消息.type() === "error") 报告(站点, 当前, `console error: ${消息.text()}`);
  });
  页.on("pageerror", (错) => 报告(站点, 当前, `uncaught: ${错.message}`));
  页.on("request", (请求) => {
    if (!请求.url().startsWith("file:")) 报告(站点, 当前, `loads from the network: ${请求.url()}`);
  });
  页.on("requestfailed", (请求) => 报告(站点, 当前, `missing: ${decodeURI(请求.url())}`));
  return {
    页,
    async 去(页名) {
      当前 = 页名;
      await 页.goto(pathToFileURL(path.join(站点, 页名)).href, { waitUntil: "load" });
      return 页;
    },
  };
}

async function 打开(上下文, 站点, 页名, 宽度) {
  return (await 新标签(上下文, 站点, 宽度)).去(页名);
}

async function 查链接(页, 站点, 页名) {
  const 目标们 = await 页.evaluate(() =>
    [...document.querySelectorAll("a[href], link[href], script[src]")].map((e) => e.href || e.src),
  );
  for (const 目标 of 目标们) {
    const 网址 = new URL(目标);
    if (网址.protocol !== "file:") {
      报告(站点, 页名, `link leaves the site: ${目标}`);
      continue;
    }
    const 文件 = fileURLToPath(网址);
    if (!fs.existsSync(文件)) {
      报告(站点, 页名, `broken link: ${decodeURI(目标)}`);
      continue;
    }
    if (!网址.hash) continue;
    const 锚 = decodeURIComponent(网址.hash.slice(1));
    const 文本 = fs.readFileSync(文件, "utf8");
    if (!文本.includes(`id="${锚}"`)) 报告(站点, 页名, `no anchor ${锚} in ${path.basename(文件)}`);
  }
}

async function 查横向滚动(页, 站点, 页名, 宽度) {
  const 宽 = await 页.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
  if (宽[0] > 宽[1]) 报告(站点, 页名, `scrolls sideways at ${宽度}px: ${宽[0]} > ${宽[1]}`);
}

async function 查无障碍(页, 站点, 页名, 宽度) {
  await 页.addScriptTag({ path: require.resolve("axe-core/axe.min.js") });
  const 结果 = await 页.evaluate(() => window.axe.run(document, { resultTypes: ["violations"], preload: false }));
  for (const 违 of 结果.violations) {
    if (标记所定规则.has(违.id)) continue;
    const 处 = 违.nodes.slice(0, 3).map((n) => n.target.join(" ")).join("; ");
    报告(站点, 页名, `axe ${违.id} at ${宽度}px (${违.nodes.length}×: ${处}): ${违.help}`);
  }
}

// The current item of the sidebar lies inside the visible part of its scrolled list.
async function 查当前模块可见(页, 站点, 页名, 宽度) {
  const 可见 = await 页.evaluate(() => {
    const 项 = document.querySelector(".sidebar a.is-current");
    if (!项) return true;
    const 表 = 项.closest("nav").getBoundingClientRect();
    const 框 = 项.getBoundingClientRect();
    return 框.top >= 表.top - 1 && 框.bottom <= 表.bottom + 1;
  });
  if (!可见) 报告(站点, 页名, `current module is scrolled out of the sidebar at ${宽度}px`);
}

async function 查语体(浏览器, 站点) {
  const 上下文 = await 浏览器.newContext();
  const 读 = (页) =>
    页.evaluate(() => {
      const e = document.querySelector("[data-han][data-wen]");
      const 按 = document.querySelector('[data-语体="wen"]');
      return {
        文字: e.textContent,
        汉: e.dataset.han,
        文: e.dataset.wen,
        按下: 按 && 按.getAttribute("aria-pressed"),
        原文: [...document.querySelectorAll("[data-原文]")].map((x) => x.textContent).join("|"),
        首页: [...document.querySelectorAll(".site-bar a")].map((a) => a.getAttribute("href")).join(),
        首停: (() => {
          const 可停 = document.querySelectorAll("a[href], button");
          return 可停.length && 可停[0].className;
        })(),
      };
    });
  const 模块页 = 页面们(站点).find((名) => 名.startsWith("模块-"));
  const 包页 = fs.existsSync(path.join(站点, "包说明.html")) ? "包说明.html" : null;

  let 页 = await 打开(上下文, 站点, "index.html", 1440);
  let 态 = await 读(页);
  if (态.文字 !== 态.汉 || 态.按下 !== "false") 报告(站点, "index.html", "汉语 is not the first choice");
  if (态.首页 !== "index.html") 报告(站点, "index.html", `site bar links home to ${态.首页 || "nothing"}`);
  if (态.首停 !== "skip-link") 报告(站点, "index.html", `first keyboard stop is ${态.首停}, not the skip link`);
  await 页.keyboard.press("Tab");
  await 页.keyboard.press("Enter");
  if ((await 页.evaluate(() => location.hash)) !== encodeURI("#正文")) 报告(站点, "index.html", "skip link does not lead to the main part");
  await 页.click('[data-语体="wen"]');
  态 = await 读(页);
  if (态.文字 !== 态.文 || 态.按下 !== "true") 报告(站点, "index.html", "文言 switch has no effect");
  await 查无障碍(页, 站点, "index.html (文言)", 1440);
  await 页.close();

  for (const 名 of [模块页, 包页].filter(Boolean)) {
    页 = await 打开(上下文, 站点, 名, 1440);
    const 原样 = 包页 === 名 ? await 页.evaluate(() => document.querySelector("h1[data-原文]").textContent) : null;
    态 = await 读(页);
    if (态.文字 !== 态.文) 报告(站点, 名, "文言 is not remembered from another page");
    if (原样 !== null && !态.原文.startsWith(原样)) 报告(站点, 名, "the switch changed a text marked data-原文");
    await 页.close();
  }

  页 = await 打开(上下文, 站点, "index.html", 1440);
  await 页.click('[data-语体="han"]');
  await 页.reload();
  态 = await 读(页);
  if (态.文字 !== 态.汉) 报告(站点, "index.html", "going back to 汉语 is not remembered");
  await 页.close();
  await 上下文.close();
}

async function 截图(浏览器, 站点) {
  if (!截图目录) return;
  fs.mkdirSync(截图目录, { recursive: true });
  const 站名 = path.basename(站点);
  for (const [宽, 高] of [[1440, 1000], [360, 780]]) {
    const 上下文 = await 浏览器.newContext({ viewport: { width: 宽, height: 高 }, deviceScaleFactor: 宽 < 500 ? 2 : 1 });
    for (const 名 of 页面们(站点).slice(0, 4)) {
      const 页 = await 上下文.newPage();
      await 页.goto(pathToFileURL(path.join(站点, 名)).href);
      await 页.screenshot({ path: path.join(截图目录, `${站名}-${宽}-${名.replace(".html", "")}.png`) });
      await 页.close();
    }
    await 上下文.close();
  }
}

async function 主() {
  const 浏览器 = await chromium.launch({
    executablePath: 找浏览器(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  // The sites are checked side by side, each in contexts of its own.
  const 查站点 = async (站点) => {
    const 名们 = 页面们(站点);
    if (!名们.includes("index.html")) 报告(站点, "", "no index.html");
    for (const 宽度 of 宽度们) {
      const 上下文 = await 浏览器.newContext();
      const 标签 = await 新标签(上下文, 站点, 宽度);
      for (const 名 of 名们) {
        const 页 = await 标签.去(名);
        if (宽度 === 宽度们[0]) await 查链接(页, 站点, 名);
        await 查横向滚动(页, 站点, 名, 宽度);
        await 查当前模块可见(页, 站点, 名, 宽度);
        if (名 === "index.html" || 名 === "包说明.html" || 名 === "模块-1.html") await 查无障碍(页, 站点, 名, 宽度);
      }
      await 上下文.close();
    }
    // Without the script the pages still read and still fit a phone.
    const 无脚本 = await 浏览器.newContext({ javaScriptEnabled: false });
    const 标签 = await 新标签(无脚本, 站点, 宽度们[0]);
    for (const 名 of 名们) await 查横向滚动(await 标签.去(名), 站点, `${名} (no script)`, 宽度们[0]);
    await 无脚本.close();
    await 查语体(浏览器, 站点);
    await 截图(浏览器, 站点);
    console.log(`checked ${名们.length} pages of ${path.basename(站点)}`);
  };
  try {
    await Promise.all(站点们.map(查站点));
  } finally {
    await 浏览器.close();
  }
  for (const 问题 of 问题们) console.log(问题);
  console.log(`${问题们.length ? 0 : 1} passed, ${问题们.length ? 1 : 0} failed`);
  process.exitCode = 问题们.length ? 1 : 0;
}

主().catch((错) => {
  console.error(错);
  process.exitCode = 1;
});

// The behaviour that the pages' markup provides for: the site bar with its home link, the remembered choice
// between 汉语 and 文言 for texts that carry both, and the current module kept in view in the sidebar.
// Pages read completely without it; it loads nothing and works from file:// as well as from a server.
(function () {
  "use strict";

  var 存储键 = "qiyu.语体";
  var 站名 = { docs: "文档" };

  function 读取语体() {
    try {
      return window.localStorage.getItem(存储键) === "wen" ? "wen" : "han";
    } catch (错) {
      return "han"; // storage may be refused, e.g. for file:// pages in some browsers
    }
  }

  function 记住语体(语体) {
    try {
      window.localStorage.setItem(存储键, 语体);
    } catch (错) {
      // The choice then lasts for this page only.
    }
  }

  // Texts marked as the author's own (data-原文) are never switched.
  function 套用语体(语体) {
    var 元素们 = document.querySelectorAll("[data-han][data-wen]");
    for (var i = 0; i < 元素们.length; i++) {
      var 元素 = 元素们[i];
      if (元素.closest("[data-原文]")) continue;
      元素.textContent = 元素.getAttribute(语体 === "wen" ? "data-wen" : "data-han");
      if (语体 === "wen") 元素.setAttribute("lang", "lzh");
      else 元素.removeAttribute("lang");
    }
    var 按钮们 = document.querySelectorAll("[data-语体]");
    for (var j = 0; j < 按钮们.length; j++) {
      按钮们[j].setAttribute("aria-pressed", String(按钮们[j].getAttribute("data-语体") === 语体));
    }
  }

  function 造元素(标签, 属性, 文字) {
    var 元素 = document.createElement(标签);
    for (var 名 in 属性) 元素.setAttribute(名, 属性[名]);
    if (文字) 元素.textContent = 文字;
    return 元素;
  }

  function 建站点栏(容器) {
    var 栏 = 造元素("nav", { class: "site-bar", "aria-label": "站点" });
    var 首页 = 容器.getAttribute("data-home");
    var 名 = 站名[容器.getAttribute("data-qiyu-site")] || "";
    if (首页) {
      var 汉 = "琪语" + (名 ? " · " + 名 : "") + "首页";
      var 文 = "琪语" + (名 ? " · " + 名 : "") + "之首";
      栏.appendChild(造元素("a", { href: 首页, "data-han": 汉, "data-wen": 文 }, 汉));
    }

    var 组 = 造元素("div", { role: "group", "aria-label": "界面语体" });
    组.appendChild(造元素("span", { "aria-hidden": "true", "data-han": "语体", "data-wen": "文体" }, "语体"));
    [["han", "汉语", "zh-CN"], ["wen", "文言", "lzh"]].forEach(function (项) {
      var 按钮 = 造元素("button", { type: "button", "data-语体": 项[0], lang: 项[2], "aria-pressed": "false" }, 项[1]);
      按钮.addEventListener("click", function () {
        记住语体(项[0]);
        套用语体(项[0]);
      });
      组.appendChild(按钮);
    });
    栏.appendChild(组);
    容器.appendChild(栏);

    // The skip link must stay the first stop of the keyboard, ahead of the bar.
    var 跳转 = document.querySelector(".skip-link");
    if (跳转 && 容器.compareDocumentPosition(跳转) & Node.DOCUMENT_POSITION_FOLLOWING) {
      容器.parentNode.insertBefore(跳转, 容器);
    }
  }

  // Scrolls the sidebar list, not the page, so that the current module stands in its middle.
  function 显示当前模块() {
    var 当前 = document.querySelector(".sidebar a.is-current");
    if (!当前) return;
    var 列表 = 当前.closest("nav");
    if (!列表 || 列表.scrollHeight <= 列表.clientHeight) return;
    var 上 = 当前.getBoundingClientRect().top - 列表.getBoundingClientRect().top + 列表.scrollTop;
    if (上 < 列表.scrollTop || 上 + 当前.offsetHeight > 列表.scrollTop + 列表.clientHeight) {
      列表.scrollTop = Math.max(0, 上 - (列表.clientHeight - 当前.offsetHeight) / 2);
    }
  }

  function 启动() {
    var 容器 = document.querySelector("[data-qiyu-site]");
    if (容器 && !容器.firstChild) 建站点栏(容器);
    套用语体(读取语体());
    显示当前模块();
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", 启动);
  else 启动();

  // Another page of the site changed the choice: follow it.
  window.addEventListener("storage", function (事件) {
    if (事件.key === 存储键) 套用语体(读取语体());
  });
})();

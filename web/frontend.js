// The page's side of the browser front-end (src/screen/web/): the canvas, the
// queue of keys and mouse events, the wait the program suspends in, and the
// end of the program. Built into planetarium.js ahead of the program.
//
// Keys, taken from the whole page: a printable character (accents included)
// is one key; Enter (also the keypad's), Backspace, Tab and Esc are "\r",
// "\b", "\t", "\x1b"; the arrows, Home, End, Page Up/Down, Insert and Delete
// (also the keypad's, Num Lock off) are a zero byte and their PC scan code.
// Keys with Ctrl (without Alt) or Meta, and the function keys, stay with the
// browser. Mouse: the left button's presses and releases and the pointer's
// moves over the canvas, mapped through the display scale onto raster pixels.
//
// Test hooks: the canvas carries data-waiting="true" while the program waits
// with no event pending, data-ended="true" once it has ended; "?today=" gives
// the date the program takes as today.
var PlanetariumPage = (function () {
  "use strict";
  var width = 640, height = 480;
  var scanCodes = {
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
    End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };
  var controlKeys = { Enter: "\r", Backspace: "\b", Tab: "\t", Escape: "\x1b" };
  var encoder = new TextEncoder();
  var queue = [];
  var wake = null;  // resolves the program's wait
  var leftHeld = false;
  var canvas = null, context = null;

  function page() {
    if (!canvas) {
      canvas = document.getElementById("ecran");
      context = canvas.getContext("2d");
    }
    return canvas;
  }

  function arrived(event) {
    if (page().dataset.ended === "true") return;
    queue.push(event);
    delete canvas.dataset.waiting;
    if (wake) {
      var resolve = wake;
      wake = null;
      resolve();
    }
  }

  function onKey(event) {
    if (page().dataset.ended === "true") return;  // the keys go to the page again
    if (event.metaKey || (event.ctrlKey && !event.altKey) || event.isComposing) return;
    var key = event.key;
    if (controlKeys.hasOwnProperty(key)) {
      arrived({ key: controlKeys[key] });
    } else if (scanCodes.hasOwnProperty(key)) {
      arrived({ scan: scanCodes[key] });
    } else if (Array.from(key).length === 1 && key >= " ") {
      arrived({ key: key });
    } else {
      return;  // dead keys, modifiers, function keys: nothing for the program
    }
    event.preventDefault();
  }

  // The raster pixel under the pointer, or null outside the picture. The
  // picture is centred in the canvas's box at the largest scale that fits
  // (object-fit: contain).
  function pixel(event) {
    var box = page().getBoundingClientRect();
    var scale = Math.min(box.width / width, box.height / height);
    var left = box.left + (box.width - width * scale) / 2;
    var top = box.top + (box.height - height * scale) / 2;
    var x = Math.floor((event.clientX - left) / scale);
    var y = Math.floor((event.clientY - top) / scale);
    return x >= 0 && x < width && y >= 0 && y < height ? { x: x, y: y } : null;
  }

  function onMouse(event) {
    if (event.type === "mousedown" && event.button === 0) leftHeld = true;
    if (event.type === "mouseup" && event.button === 0) leftHeld = false;
    if (event.type === "mousemove") leftHeld = (event.buttons & 1) !== 0;
    var at = pixel(event);
    if (at === null) return;
    arrived({ x: at.x, y: at.y, left: leftHeld });
    if (event.type === "mousedown") event.preventDefault();
  }

  function start() {
    page();
    document.addEventListener("keydown", onKey);
    canvas.addEventListener("mousedown", onMouse);
    canvas.addEventListener("mousemove", onMouse);
    window.addEventListener("mouseup", onMouse);
    canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
    document.getElementById("recommencer").addEventListener("click", function () {
      location.reload();
    });
  }

  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", start);
  } else {
    start();
  }

  return {
    take: function (keyPointer, capacity, mousePointer) {
      var event = queue.shift();
      if (event === undefined) return -1;
      if (event.x !== undefined) {
        HEAP32[mousePointer >> 2] = event.x;
        HEAP32[(mousePointer >> 2) + 1] = event.y;
        HEAP32[(mousePointer >> 2) + 2] = event.left ? 1 : 0;
        return -2;
      }
      // One character is at most 4 bytes: the program's buffer holds it.
      var bytes = event.scan !== undefined ? [0, event.scan] : encoder.encode(event.key);
      HEAPU8.set(bytes, keyPointer);
      return bytes.length;
    },
    show: function (rgbaPointer) {
      page();
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgbaPointer, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (window.planetariumFirstFrame === undefined) {
        window.planetariumFirstFrame = performance.now();
      }
    },
    wait: function (milliseconds) {
      if (queue.length > 0) return Promise.resolve();
      page().dataset.waiting = "true";
      return new Promise(function (resolve) {
        var timer = null;
        wake = function () {
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (milliseconds >= 0) {
          timer = setTimeout(function () {
            wake = null;
            resolve();
          }, milliseconds);
        }
      });
    },
    today: function () {
      return new URLSearchParams(location.search).get("today") || "";
    },
    ended: function (failure) {
      delete page().dataset.waiting;
      canvas.dataset.ended = "true";
      document.getElementById("fin").hidden = false;
      document.getElementById("aide").hidden = true;
      if (failure) document.getElementById("message-fin").textContent =
          "Le programme s'est arrêté sur une erreur.";
      document.getElementById("recommencer").focus();
    },
  };
})();

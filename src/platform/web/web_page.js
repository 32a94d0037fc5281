// The page's side of the browser backend: the elements that stand for the window and its
// controls, and the queue of what happened to them. Nothing here calls into the program: every
// event waits in the queue until the program's loop asks for it (web_platform.cpp), so that
// its handlers run between two passes of the loop, as on every desktop.
//
// Lengths come in device pixels (the program's pixels) and are given to CSS divided by the
// device pixel ratio, so that the canvases are drawn at the screen's own resolution. A window
// shown smaller on a page too small for it (scale below 1) has its pixels smaller by as much:
// inside it a CSS pixel is programRatio() of the program's, and the screen's pixels are still its own.

mergeInto(LibraryManager.library, {
  $TellumbraPage__postset: 'TellumbraPage.init();',
  $TellumbraPage: {
    elements: [null],
    events: [],
    wake: null,
    // Files fetched before the program asked for them, by address: each a promise of its bytes.
    fetched: {},
    init: function() {
      // The pictures are fetched now, all together, while the code is still arriving; the
      // program reads them in its own order.
      if (typeof TellumbraPictures !== 'undefined') {
        TellumbraPictures.forEach(function(name) {
          var address = TellumbraPage.folder() + '/tellumbra_data/' + name;
          TellumbraPage.fetched[address] = TellumbraPage.fetchNow(address);
        });
      }
      window.addEventListener('resize', function() { TellumbraPage.push([TellumbraShared.kResized, 0]); });
      TellumbraPage.ratio = window.devicePixelRatio;
      document.addEventListener('keydown', function(e) {
        // F11 is the program's where the browser lets the page have it; Escape is the
        // browser's in full screen, and the page hears of it only as full screen's end.
        if (e.key === 'F11') { e.preventDefault(); TellumbraPage.push([TellumbraShared.kKey, 0, TellumbraShared.kF11Key]); }
        else if (e.key === 'Escape') TellumbraPage.push([TellumbraShared.kKey, 0, TellumbraShared.kEscapeKey]);
      });
      document.addEventListener('fullscreenchange', function() {
        TellumbraPage.push([TellumbraShared.kFullScreen, 0, document.fullscreenElement ? 1 : 0]);
      });
      document.addEventListener('visibilitychange', function() { TellumbraPage.push([TellumbraShared.kVisibility, 0]); });
    },
    push: function(event) {
      TellumbraPage.events.push(event);
      if (TellumbraPage.wake) {
        var wake = TellumbraPage.wake;
        TellumbraPage.wake = null;
        wake();
      }
    },
    add: function(element) {
      TellumbraPage.elements.push(element);
      return TellumbraPage.elements.length - 1;
    },
    scale: 1,
    programRatio: function() { return (window.devicePixelRatio || 1) * TellumbraPage.scale; },
    folder: function() {
      var here = window.location.href.split('#')[0].split('?')[0];
      return here.substring(0, here.lastIndexOf('/'));
    },
    // A file's bytes, or null when there is none or it has more than `largest` bytes: the one
    // fetched already if it was, else fetched now.
    fetchFile: function(address, largest) {
      var kept = TellumbraPage.fetched[address];
      if (kept) {
        delete TellumbraPage.fetched[address];
        return kept.then(function(bytes) { return bytes && bytes.length <= largest ? bytes : null; });
      }
      return TellumbraPage.fetchNow(address, largest);
    },
    // A file as the page's folder keeps it: compressed beside it (NAME.gz), which a server that
    // compresses nothing sends small, inflated here; else as it is. A server may send the .gz
    // inflated already: then it is taken as it comes. No more than `largest` bytes are read;
    // the pictures fetched before the program asks are held to the largest it ever reads.
    fetchNow: function(address, largest) {
      if (largest === undefined) largest = TellumbraShared.kLargestFetch;
      function inflate(bytes) {
        if (!bytes || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
        return TellumbraPage.readAtMost(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip')), largest);
      }
      // The self-contained page carries its files inside itself, by their names in the folder.
      if (typeof TellumbraEmbedded !== 'undefined') {
        var carried = TellumbraEmbedded[address.substring(TellumbraPage.folder().length + 1) + '.gz'];
        if (carried) {
          var text = atob(carried), packed = new Uint8Array(text.length);
          for (var i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
          return inflate(packed).catch(function() { return null; });
        }
      }
      function body(response) {
        var length = Number(response.headers.get('Content-Length'));
        if (response.status !== 200 || length > largest) return null;
        TellumbraPage.loading.expect(length);
        return TellumbraPage.readAtMost(response.body, largest, TellumbraPage.loading);
      }
      var compressed = typeof DecompressionStream === 'undefined' ? Promise.resolve(null)
          : fetch(address + '.gz', {cache: 'no-cache'}).then(body).then(inflate);
      return compressed.catch(function() { return null; }).then(function(bytes) {
        return bytes || fetch(address, {cache: 'no-cache'}).then(body);
      }).catch(function() { return null; });
    },
    // What has come of the files the page fetches, said in the page until the window shows.
    loading: {
      expected: 0,
      came: 0,
      expect: function(bytes) { this.expected += bytes || 0; },
      got: function(bytes) {
        this.came += bytes;
        var status = document.getElementById('tellumbra-status');
        if (!status || status.hidden || status.dataset.failed || !this.expected) return;
        status.textContent = 'Tellumbra wird geladen … ' + Math.min(100, Math.floor(100 * this.came / this.expected)) + ' %';
      },
    },
    // A stream's bytes, or null once they pass `largest`: nothing larger is ever held. What
    // comes is told to `progress`, where one is given.
    readAtMost: function(stream, largest, progress) {
      if (!stream) return Promise.resolve(new Uint8Array(0));
      var reader = stream.getReader(), parts = [], total = 0;
      function next() {
        return reader.read().then(function(step) {
          if (step.done) {
            var out = new Uint8Array(total), at = 0;
            parts.forEach(function(p) { out.set(p, at); at += p.length; });
            return out;
          }
          total += step.value.length;
          if (progress) progress.got(step.value.length);
          if (total > largest) {
            reader.cancel();
            return null;
          }
          parts.push(step.value);
          return next();
        });
      }
      return next();
    },
    css: function(px) { return (px / TellumbraPage.programRatio()) + 'px'; },
    colour: function(rgb) { return 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')'; },
    font: function(face, px) { return (face === 1 ? 'bold ' : '') + (px / TellumbraPage.programRatio()) + 'px Arial, "Liberation Sans", sans-serif'; },
    place: function(element, left, top, width, height) {
      var s = element.style;
      s.left = TellumbraPage.css(left);
      s.top = TellumbraPage.css(top);
      s.width = TellumbraPage.css(width);
      s.height = TellumbraPage.css(height);
    },
  },

  // The page's folder: its address up to the last '/', in memory of the caller's to free.
  // The bytes at an address, in memory of the program's (malloc'd; *size set), or null; the
  // program waits for them.
  tellumbra_fetch_file__deps: ['$TellumbraPage'],
  tellumbra_fetch_file__sig: 'iidi',
  tellumbra_fetch_file: function(address, largest, size) {
    return Asyncify.handleAsync(function() {
      return TellumbraPage.fetchFile(UTF8ToString(address), largest).then(function(bytes) {
        if (!bytes) return 0;
        var at = _malloc(Math.max(1, bytes.length));
        if (!at) return 0;
        HEAPU8.set(bytes, at);
        HEAPF64[size >> 3] = bytes.length;
        return at;
      }, function() { return 0; });
    });
  },
  tellumbra_page_folder__deps: ['$stringToNewUTF8', '$TellumbraPage'],
  tellumbra_page_folder: function() { return stringToNewUTF8(TellumbraPage.folder()); },

  tellumbra_page_ratio__deps: ['$TellumbraPage'],
  tellumbra_page_ratio: function() { return TellumbraPage.programRatio(); },
  tellumbra_wait_for_area__sig: 'v',
  tellumbra_wait_for_area: function() {
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        (function look() {
          if (window.innerWidth > 0 && window.innerHeight > 0) resolve();
          else setTimeout(look, 20);
        })();
      });
    });
  },
  // The page's size in CSS pixels, without scroll bars: a frame's, where it lies in one.
  tellumbra_page_css_width: function() { return document.documentElement.clientWidth || window.innerWidth; },
  tellumbra_page_css_height: function() { return document.documentElement.clientHeight || window.innerHeight; },
  tellumbra_page_width: function() { return Math.round(window.innerWidth * (window.devicePixelRatio || 1)); },
  tellumbra_page_height: function() { return Math.round(window.innerHeight * (window.devicePixelRatio || 1)); },
  tellumbra_page_visible: function() { return document.visibilityState === 'visible' ? 1 : 0; },
  tellumbra_context_lost: function() { return TellumbraPage.lost ? 1 : 0; },

  // The next event, [kind, target, a, b] into out (four ints); its kind, 0 for none.
  tellumbra_next_event__deps: ['$TellumbraPage'],
  tellumbra_next_event: function(out) {
    // A zoom changes the device pixel ratio, which no event need announce: looked at here,
    // once for every pass of the loop.
    if (window.devicePixelRatio !== TellumbraPage.ratio) {
      TellumbraPage.ratio = window.devicePixelRatio;
      TellumbraPage.events.push([TellumbraShared.kResized, 0]);
    }
    var e = TellumbraPage.events.shift();
    if (!e) return 0;
    for (var i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = e[i] || 0;
    return e[0];
  },

  // Waits until an event is queued or the time is up.
  tellumbra_wait__deps: ['$TellumbraPage'],
  tellumbra_wait__sig: 'vd',
  tellumbra_wait: function(ms) {
    return Asyncify.handleAsync(function() {
      if (TellumbraPage.events.length) return Promise.resolve();
      return new Promise(function(resolve) {
        var timer = setTimeout(function() { TellumbraPage.wake = null; resolve(); }, Math.max(0, ms));
        TellumbraPage.wake = function() { clearTimeout(timer); resolve(); };
      });
    });
  },

  // The window: an element of the page, centred in it, with the program's title as the page's.
  tellumbra_window_create__deps: ['$TellumbraPage'],
  tellumbra_window_create: function(width, height, title) {
    document.title = UTF8ToString(title);
    var w = document.createElement('div');
    w.className = 'tellumbra-window';
    w.style.cssText = 'position:absolute;overflow:hidden;visibility:hidden;box-sizing:content-box;left:0;top:0';
    w.style.width = TellumbraPage.css(width);
    w.style.height = TellumbraPage.css(height);
    document.body.appendChild(w);
    var id = TellumbraPage.add(w);
    if (window.ResizeObserver) {
      new ResizeObserver(function() { TellumbraPage.push([TellumbraShared.kResized, id]); }).observe(w);
    }
    return id;
  },
  // Shown, with the first control in the focus order holding the focus, as a dialog's first tab
  // stop does on the desktop: Tab and Space work from the first key. Pictures take no focus.
  tellumbra_window_show: function(id) {
    var w = TellumbraPage.elements[id];
    w.style.visibility = 'visible';
    var status = document.getElementById('tellumbra-status');  // the page's "loading"
    if (status) status.hidden = true;
    if (!w.contains(document.activeElement)) {
      var first = w.querySelector('button, input, [tabindex]:not([tabindex="-1"])');
      if (first) first.focus({preventScroll: true});
    }
  },
  tellumbra_window_close: function(id) {
    var w = TellumbraPage.elements[id];
    if (w && w.parentNode) w.parentNode.removeChild(w);
  },
  // The window's client size or place, in device pixels: `which` is a metric of TellumbraShared's.
  tellumbra_window_metric: function(id, which) {
    var r = TellumbraPage.elements[id].getBoundingClientRect();
    var v = which === TellumbraShared.kWidthMetric ? r.width : which === TellumbraShared.kHeightMetric ? r.height
          : which === TellumbraShared.kLeftMetric ? r.left + window.scrollX : r.top + window.scrollY;
    return Math.round(v * window.devicePixelRatio);
  },
  tellumbra_window_set_size: function(id, width, height) {
    var s = TellumbraPage.elements[id].style;
    s.width = TellumbraPage.css(width);
    s.height = TellumbraPage.css(height);
  },
  // The window's place is the page's, in the screen's pixels, whatever its scale.
  tellumbra_window_set_place: function(id, left, top) {
    var s = TellumbraPage.elements[id].style;
    s.left = (left / window.devicePixelRatio) + 'px';
    s.top = (top / window.devicePixelRatio) + 'px';
  },
  // The window at a size in CSS pixels, shown at a scale (a width below 0: its size kept).
  tellumbra_window_fit: function(id, width, height, scale) {
    var s = TellumbraPage.elements[id].style;
    if (width >= 0) {
      s.width = width + 'px';
      s.height = height + 'px';
    }
    TellumbraPage.scale = scale;
    s.transformOrigin = '0 0';
    s.transform = scale < 1 ? 'scale(' + scale + ')' : '';
  },
  // The sizes the user may drag the window's corner to; none when all are 0.
  tellumbra_window_limits: function(id, minW, minH, maxW, maxH) {
    var s = TellumbraPage.elements[id].style;
    var any = minW || minH || maxW || maxH;
    s.resize = any ? 'both' : 'none';
    s.minWidth = minW ? TellumbraPage.css(minW) : '';
    s.minHeight = minH ? TellumbraPage.css(minH) : '';
    s.maxWidth = maxW ? TellumbraPage.css(maxW) : '';
    s.maxHeight = maxH ? TellumbraPage.css(maxH) : '';
  },
  tellumbra_window_background: function(id, rgb) { TellumbraPage.elements[id].style.background = rgb < 0 ? 'none' : TellumbraPage.colour(rgb); },
  tellumbra_window_full_screen: function(id, on) {
    var w = TellumbraPage.elements[id];
    if (on) {
      if (!document.fullscreenElement && w.requestFullscreen) {
        w.requestFullscreen().catch(function() { TellumbraPage.push([TellumbraShared.kFullScreen, 0, 0]); });
      }
    } else if (document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function() {});
    }
  },

  // Controls: elements placed in their parent's element (a window, a frame, or a GL pane's
  // box), later ones over earlier ones.
  // kind: an element kind of TellumbraShared's.
  tellumbra_control_create__deps: ['$TellumbraPage'],
  tellumbra_control_create: function(parent, kind, left, top, width, height, background, text, tip) {
    var p = TellumbraPage.elements[parent];
    var e, id;
    var caption = text ? UTF8ToString(text) : '';
    var tooltip = tip ? UTF8ToString(tip) : '';
    if (kind === TellumbraShared.kCheckElement) {
      e = document.createElement('label');
      var box = document.createElement('input');
      box.type = 'checkbox';
      box.style.cssText = 'margin:0 0.3em 0 0;vertical-align:middle';
      var span = document.createElement('span');
      span.textContent = caption;
      span.style.verticalAlign = 'middle';
      e.appendChild(box);
      e.appendChild(span);
      e.style.display = 'flex';
      e.style.alignItems = 'center';
      e.style.cursor = 'default';
      e.style.userSelect = 'none';
    } else if (kind === TellumbraShared.kButtonElement) {
      e = document.createElement('button');
      e.textContent = caption;
      e.style.padding = '0';
    } else if (kind === TellumbraShared.kPictureElement) {
      // A picture, painted with the strip it lies on: a canvas would be a layer of its own,
      // composited with the view on every frame.
      e = document.createElement('img');
      e.draggable = false;
      e.alt = tooltip;
    } else if (kind === TellumbraShared.kGlElement) {
      e = document.createElement('div');
      var canvas = document.createElement('canvas');
      canvas.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%';
      e.appendChild(canvas);
    } else {
      e = document.createElement('div');
    }
    e.style.position = 'absolute';
    e.style.boxSizing = 'border-box';
    e.style.overflow = 'hidden';
    // A GL pane paints nothing of its own: its canvas, which has no alpha, covers all of it.
    if (kind !== TellumbraShared.kButtonElement && kind !== TellumbraShared.kGlElement) e.style.background = TellumbraPage.colour(background);
    if (tooltip) e.title = tooltip;
    TellumbraPage.place(e, left, top, width, height);
    if (kind === TellumbraShared.kLabelElement) {
      e.style.display = 'flex';
      e.style.justifyContent = 'center';
      e.style.textAlign = 'center';
      e.style.whiteSpace = 'pre-wrap';
      e.textContent = caption;
    }
    p.appendChild(e);
    id = TellumbraPage.add(e);
    if (kind === TellumbraShared.kCheckElement) {
      e.firstChild.addEventListener('change', function() { TellumbraPage.push([TellumbraShared.kClick, id]); });
    } else if (kind === TellumbraShared.kPictureElement) {
      // A click is a press and a release of the first button on the pane.
      e.addEventListener('click', function(ev) { if (ev.button === 0) TellumbraPage.push([TellumbraShared.kClick, id]); });
    } else if (kind === TellumbraShared.kGlElement) {
      var c = e.firstChild;
      c.id = 'tellumbra-gl-' + id;
      c.addEventListener('webglcontextlost', function(ev) { TellumbraPage.lost = true; TellumbraPage.push([TellumbraShared.kContextLost, id]); });
      if (window.ResizeObserver) new ResizeObserver(function() { TellumbraPage.push([TellumbraShared.kPaint, id]); }).observe(e);
    }
    return id;
  },
  tellumbra_control_move: function(id, left, top, width, height) {
    TellumbraPage.place(TellumbraPage.elements[id], left, top, width, height);
  },
  tellumbra_control_focus: function(id) {
    var e = TellumbraPage.elements[id];
    var target = e.tagName === 'LABEL' ? e.firstChild : e;
    target.focus({preventScroll: true});
  },
  // What assistive technology is told of a control: its role, name and description. A GL
  // pane's are its canvas's, which is what a reader meets.
  tellumbra_control_accessible: function(id, role, name, description) {
    var e = TellumbraPage.elements[id];
    var target = e.tagName === 'DIV' && e.firstChild && e.firstChild.tagName === 'CANVAS' ? e.firstChild : e;
    target.setAttribute('role', UTF8ToString(role));
    target.setAttribute('aria-label', UTF8ToString(name));
    var d = UTF8ToString(description);
    if (d) target.setAttribute('aria-description', d);
  },
  tellumbra_control_destroy: function(id) {
    var e = TellumbraPage.elements[id];
    if (e && e.parentNode) e.parentNode.removeChild(e);
    TellumbraPage.elements[id] = null;
  },
  tellumbra_control_text: function(id, text, face, px, rgb) {
    var e = TellumbraPage.elements[id];
    var target = e.tagName === 'LABEL' ? e.lastChild : e;
    if (text) target.textContent = UTF8ToString(text);
    e.style.font = TellumbraPage.font(face, px);
    e.style.color = TellumbraPage.colour(rgb);
  },
  tellumbra_check_get: function(id) { return TellumbraPage.elements[id].firstChild.checked ? 1 : 0; },
  tellumbra_check_set: function(id, on) { TellumbraPage.elements[id].firstChild.checked = !!on; },
  // A picture pane's picture: RGB rows from the top, inside a border of `border` pixels.
  tellumbra_picture_set: function(id, rgb, width, height, border) {
    var e = TellumbraPage.elements[id];
    var c = document.createElement('canvas');
    c.width = width + 2 * border;
    c.height = height + 2 * border;
    e.style.width = TellumbraPage.css(c.width);
    e.style.height = TellumbraPage.css(c.height);
    var g = c.getContext('2d');
    if (border) {
      g.fillStyle = '#000';
      g.fillRect(0, 0, c.width, c.height);
    }
    var img = g.createImageData(width, height);
    for (var i = 0, j = 0; i < width * height; ++i, j += 3) {
      img.data[i * 4] = HEAPU8[rgb + j];
      img.data[i * 4 + 1] = HEAPU8[rgb + j + 1];
      img.data[i * 4 + 2] = HEAPU8[rgb + j + 2];
      img.data[i * 4 + 3] = 255;
    }
    g.putImageData(img, border, border);
    e.src = c.toDataURL('image/png');
  },
  // A GL pane's canvas: its drawing buffer at the pane's size in device pixels.
  tellumbra_gl_size: function(id, width, height) {
    var c = TellumbraPage.elements[id].firstChild;
    if (c.width !== width) c.width = width;
    if (c.height !== height) c.height = height;
  },
  // A canvas off the page for a view that is read back, never shown.
  tellumbra_offscreen_create__deps: ['$TellumbraPage'],
  tellumbra_offscreen_create: function(width, height) {
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    c.style.display = 'none';
    document.body.appendChild(c);
    var id = TellumbraPage.add(c);
    c.id = 'tellumbra-offscreen-' + id;
    return id;
  },
  tellumbra_offscreen_resize: function(id, width, height) {
    var c = TellumbraPage.elements[id];
    c.width = width;
    c.height = height;
  },

  // Timers: each tick queued for the loop.
  tellumbra_timer_create__deps: ['$TellumbraPage'],
  tellumbra_timer_create: function(id, ms) { return setInterval(function() { TellumbraPage.push([TellumbraShared.kTimerTick, id]); }, ms); },
  tellumbra_timer_destroy: function(handle) { clearInterval(handle); },

  // The message box: a modal dialog captioned as the program, with OK; returns once it is
  // closed (OK, Return, Space on OK, or Escape).
  tellumbra_message__deps: ['$TellumbraPage'],
  tellumbra_message__sig: 'vii',
  tellumbra_message: function(caption, text) {
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        var d = document.createElement('dialog');
        d.className = 'tellumbra-message';
        d.style.cssText = 'font:13px Arial, "Liberation Sans", sans-serif;padding:0;border:1px solid #888;min-width:18em;max-width:90vw';
        var title = document.createElement('div');
        title.className = 'tellumbra-message-caption';
        title.textContent = UTF8ToString(caption);
        title.style.cssText = 'padding:0.4em 0.8em;background:#f0f0f0;border-bottom:1px solid #ccc';
        var body = document.createElement('div');
        body.style.cssText = 'display:flex;align-items:center;gap:0.8em;padding:1em 1.2em;overflow-wrap:anywhere';
        var sign = document.createElement('div');
        sign.textContent = '\u2715';
        sign.setAttribute('aria-label', 'Error');
        sign.style.cssText = 'flex:none;width:2em;height:2em;border-radius:50%;background:#c42b1c;color:#fff;display:flex;align-items:center;justify-content:center;font-weight:bold';
        var message = document.createElement('div');
        message.className = 'tellumbra-message-text';
        message.textContent = UTF8ToString(text);
        body.appendChild(sign);
        body.appendChild(message);
        var row = document.createElement('form');
        row.method = 'dialog';
        row.style.cssText = 'text-align:center;padding:0 1em 1em';
        var ok = document.createElement('button');
        ok.textContent = 'OK';
        ok.style.minWidth = '6em';
        row.appendChild(ok);
        d.appendChild(title);
        d.appendChild(body);
        d.appendChild(row);
        document.body.appendChild(d);
        d.addEventListener('close', function() {
          d.parentNode.removeChild(d);
          resolve();
        });
        d.showModal();
        ok.focus();
      });
    });
  },

  // Pictures with the browser's fonts: a w x h canvas on black; read back as RGB rows.
  tellumbra_picture_begin__deps: ['$TellumbraPage'],
  tellumbra_picture_begin: function(width, height) {
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    var g = c.getContext('2d');
    g.fillStyle = '#000';
    g.fillRect(0, 0, width, height);
    TellumbraPage.picture = g;
  },
  tellumbra_picture_colour: function(rgb) {
    TellumbraPage.picture.fillStyle = TellumbraPage.colour(rgb);
  },
  tellumbra_picture_ellipse: function(left, top, width, height) {
    var g = TellumbraPage.picture;
    g.beginPath();
    g.ellipse(left + width / 2, top + height / 2, width / 2, height / 2, 0, 0, 2 * Math.PI);
    g.fill();
  },
  tellumbra_picture_text: function(text, face, px, x, baseline) {
    var g = TellumbraPage.picture;
    g.font = (face === 1 ? 'bold ' : '') + px + 'px Arial, "Liberation Sans", sans-serif';
    g.textBaseline = 'alphabetic';
    g.fillText(UTF8ToString(text), x, baseline);
  },
  tellumbra_picture_end: function(rgb) {
    var g = TellumbraPage.picture;
    var d = g.getImageData(0, 0, g.canvas.width, g.canvas.height).data;
    for (var i = 0, j = 0; i < d.length; i += 4, j += 3) {
      HEAPU8[rgb + j] = d[i];
      HEAPU8[rgb + j + 1] = d[i + 1];
      HEAPU8[rgb + j + 2] = d[i + 2];
    }
    TellumbraPage.picture = null;
  },
});

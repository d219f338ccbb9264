"""Start-up with no argument: the main window, the start page, the cache folder, the locale."""

import glob
import os
import shutil
import unittest

import harness
from facts import APP_VERSION, MAIN_TITLE, PAGE_BACKGROUND, START_PAGE_TITLE
from harness import SCREEN_HEIGHT, SCREEN_WIDTH

# Where the example's start page has a solid colour once it is painted in a maximised window.
HEADER_PIXEL, HEADER_COLOUR = (40, 100), "1E3A5F"
PAGE_PIXEL, PAGE_COLOUR = (40, SCREEN_HEIGHT - 40), PAGE_BACKGROUND


class StartPageTest(harness.ShellTestCase):

    def test_one_maximised_window_shows_request_page(self):
        self.start_shell()
        page = self.open_page("/request.html")
        self.assertEqual(page.evaluate("document.title"), START_PAGE_TITLE)
        self.assertEqual(page.evaluate("location.href"),
                         "file://" + os.path.join(self.workdir, "request.html"))

        window = harness.wait_window(MAIN_TITLE)
        harness.wait_for("the main window to fill the screen",
                         lambda: harness.window_geometry(window) ==
                         (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT))
        self.assertLessEqual({"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"},
                             harness.window_states(window))
        self.assertEqual(list(harness.managed_windows()), [window])

        for (x, y), colour in ((HEADER_PIXEL, HEADER_COLOUR), (PAGE_PIXEL, PAGE_COLOUR)):
            harness.wait_for(f"#{colour} at {x},{y}",
                             lambda: harness.screen_pixel(x, y, self.root) == colour)

    def test_pages_and_frames_read_the_shell_version(self):
        self.start_shell()
        page = self.open_page("/request.html")
        self.assertEqual(page.evaluate("window.appVersion"), APP_VERSION)
        self.assertEqual(page.evaluate("document.getElementById('version').textContent"),
                         "Vintrel " + APP_VERSION)
        frame = "document.getElementById('frame').contentWindow"
        harness.wait_for("the iframe to load",
                         lambda: page.evaluate(f"{frame}.document.readyState") == "complete")
        self.assertEqual(page.evaluate(f"{frame}.appVersion"), APP_VERSION)
        self.assertEqual(page.evaluate(f"{frame}.document.getElementById('version').textContent"),
                         "Vintrel " + APP_VERSION)

    def test_cache_is_created_under_the_working_directory(self):
        # A private copy of the shell, so that its own folder starts without a cache.
        app_dir = os.path.join(self.root, "app")
        os.makedirs(app_dir)
        executable = harness.copy_shell(self.executable, app_dir)
        skins = os.path.join(os.path.dirname(self.executable), "Skins")
        if os.path.isdir(skins):
            shutil.copytree(skins, os.path.join(app_dir, "Skins"))

        self.start_shell(executable=executable)
        self.open_page("/request.html")
        cache = os.path.join(self.workdir, "cache")
        harness.wait_for("the cache folder", lambda: os.path.isdir(cache) and os.listdir(cache))
        self.assertFalse(os.path.exists(os.path.join(app_dir, "cache")))


class LocaleTest(harness.ShellTestCase):
    # The engine's language follows the system language; Portugal, Brazil and Austria are not
    # in the shell's table and fall back to American English.
    CASES = (("de_DE.UTF-8", "de"), ("pt_PT.UTF-8", "en-US"), ("pt_BR.UTF-8", "en-US"),
             ("de_AT.UTF-8", "en-US"))

    def test_navigator_language_follows_lang(self):
        for lang, expected in self.CASES:
            with self.subTest(LANG=lang):
                shell = self.start_shell(extra_env={"LANG": lang})
                try:
                    page = self.open_page("/request.html")
                    self.assertEqual(page.evaluate("navigator.language"), expected)
                finally:
                    shell.stop()


def has_graphics_device():
    """Whether this machine gives the user a device OpenGL draws with in hardware."""
    return any(os.access(device, os.R_OK | os.W_OK)
               for device in [*glob.glob("/dev/dri/renderD*"), "/dev/nvidiactl"])


class BackEndTest(harness.ShellTestCase):
    """The page under Qt Quick's OpenGL device, which the engine composites with OpenGL (Mesa's
    rasteriser here), and under the software one, which it draws without: there the OpenGL
    driver is not even loaded. With nothing asked, a machine without a graphics device gets the
    software one. The engine names the OpenGL it uses in its context log."""
    CASES = (("OpenGL", "rhi", "GL Type: desktop", True),
             ("software", "software", "GL Type: disabled", False),
             ("nothing asked, no graphics device", None, "GL Type: disabled", False))

    def test_each_back_end_draws_the_page_with_the_driver_only_where_it_is_used(self):
        log = os.path.join(self.root, "shell.log")
        for name, backend, gl_type, driver_loaded in self.CASES:
            with self.subTest(back_end=name):
                if backend is None and has_graphics_device():
                    self.skipTest("this machine has a graphics device")
                before = os.path.getsize(log) if os.path.exists(log) else 0
                shell = self.start_shell(extra_env={
                    "QT_QUICK_BACKEND": backend,
                    "QT_LOGGING_RULES": "qt.webenginecontext.debug=true"})
                try:
                    self.open_page("/request.html")
                    harness.wait_for(f"#{HEADER_COLOUR} at {HEADER_PIXEL}",
                                     lambda: harness.screen_pixel(*HEADER_PIXEL, self.root) ==
                                     HEADER_COLOUR)
                    with open(f"/proc/{shell.popen.pid}/maps") as maps:
                        self.assertEqual("_dri.so" in maps.read(), driver_loaded)
                finally:
                    shell.stop()
                with open(log, errors="replace") as output:
                    output.seek(before)
                    said = output.read()
                self.assertIn(gl_type, said)
                self.assertNotIn("graphics backend", said)
                self.assertNotIn("OpenGL context creation failed", said)


if __name__ == "__main__":
    unittest.main()

// What the game's module asks of its page (web/index.html sets these up on Module).
mergeInto(LibraryManager.library, {
    // 1 when the page runs frames only as its tests ask (index.html?driven).
    td_page_driven: function () {
        return Module.tdDriven ? 1 : 0;
    },
    td_page_ready: function () {
        Module.tdReady();
    },
    td_page_first_frame: function () {
        Module.tdFirstFrame();
    },
    // The rows the device keeps at the top (0) or the bottom (1) of the page, in CSS pixels.
    td_page_safe_inset: function (bottom) {
        const probe = document.getElementById("safe-area");
        if (!probe) {
            return 0;
        }
        const style = getComputedStyle(probe);
        return parseFloat(bottom ? style.paddingBottom : style.paddingTop) || 0;
    },
    // A field of the game wants typing (1) or no longer does (0).
    td_page_text_input: function (wanted) {
        Module.tdTextInput(wanted !== 0);
    },
});

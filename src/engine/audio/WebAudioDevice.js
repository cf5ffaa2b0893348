// The page side of WebAudioDevice: a Web Audio context that pulls blocks of the game's mix.
mergeInto(LibraryManager.library, {
    // Starts the page's sound output, pulling blocks from `device` through td_web_audio_fill.
    // Returns 0 when the browser has no Web Audio.
    td_web_audio_start: function (device, sampleRate, blockFrames) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            return 0;
        }
        const context = new Context({ sampleRate: sampleRate });
        const node = context.createScriptProcessor(blockFrames, 0, 2);
        node.onaudioprocess = (event) => {
            const left = event.outputBuffer.getChannelData(0);
            const right = event.outputBuffer.getChannelData(1);
            const frames = left.length;
            const at = Module._td_web_audio_fill(device, frames) >> 2;
            const mix = HEAPF32.subarray(at, at + frames * 2);
            for (let i = 0; i < frames; ++i) {
                left[i] = mix[2 * i];
                right[i] = mix[2 * i + 1];
            }
        };
        node.connect(context.destination);
        // Browsers start a context only from a gesture of the player's.
        const resume = () => {
            if (context.state !== "running") {
                context.resume();
            }
        };
        for (const type of ["pointerdown", "touchend", "keydown", "mousedown"]) {
            window.addEventListener(type, resume, { capture: true });
        }
        Module.tdAudio = { context, node, resume };
        return 1;
    },

    td_web_audio_stop: function () {
        if (Module.tdAudio) {
            Module.tdAudio.node.disconnect();
            Module.tdAudio.node.onaudioprocess = null;
            Module.tdAudio.context.close();
            Module.tdAudio = null;
        }
    },
});

// The page side of BrowserStorage: kept files live in localStorage, one entry per file, its bytes
// as base64 text under "tdgame-file:" and the file's path.
mergeInto(LibraryManager.library, {
    // Creates `folder` and puts back every file kept under it; 0 when the page may not store.
    td_storage_restore: function (folderText) {
        const folder = UTF8ToString(folderText);
        FS.mkdirTree(folder);
        let storage;
        try {
            storage = window.localStorage;
            storage.getItem("tdgame-probe");
        } catch (error) {
            return 0;
        }
        const prefix = "tdgame-file:" + folder + "/";
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (!key.startsWith(prefix)) {
                continue;
            }
            const value = storage.getItem(key);
            let bytes;
            try {
                const text = atob(value);
                bytes = new Uint8Array(text.length);
                for (let j = 0; j < text.length; ++j) {
                    bytes[j] = text.charCodeAt(j);
                }
            } catch (error) {
                // Not base64 at all: the file comes back as the text it holds, so the store
                // finds it damaged, says so and salvages what it can.
                bytes = new TextEncoder().encode(value);
            }
            FS.writeFile(key.substring("tdgame-file:".length), bytes);
        }
        return 1;
    },

    // Stores the whole file at `path`; 0 when the page's storage refuses it (full, turned off).
    td_storage_keep: function (pathText) {
        const path = UTF8ToString(pathText);
        try {
            const bytes = FS.readFile(path);
            let text = "";
            for (let i = 0; i < bytes.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            }
            window.localStorage.setItem("tdgame-file:" + path, btoa(text));
            // A damaged file the store moved aside (never written again) is kept once too, so
            // it stays there to look at as it does on a desktop.
            const folder = path.substring(0, path.lastIndexOf("/"));
            for (const name of FS.readdir(folder)) {
                const aside = folder + "/" + name;
                if (name.includes(".corrupt-") && !/-(journal|wal|shm)$/.test(name) &&
                    window.localStorage.getItem("tdgame-file:" + aside) === null) {
                    const data = FS.readFile(aside);
                    let asideText = "";
                    for (let i = 0; i < data.length; i += 0x8000) {
                        asideText += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
                    }
                    window.localStorage.setItem("tdgame-file:" + aside, btoa(asideText));
                }
            }
            return 1;
        } catch (error) {
            console.error("tdgame: cannot keep " + path + ": " + error);
            return 0;
        }
    },

    td_storage_forget: function (pathText) {
        try {
            window.localStorage.removeItem("tdgame-file:" + UTF8ToString(pathText));
        } catch (error) {
            // nothing kept, nothing to forget
        }
    },
});

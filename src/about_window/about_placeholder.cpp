// Replaced by the about window.

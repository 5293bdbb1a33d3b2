// Replaced by the name scheme and the batch.

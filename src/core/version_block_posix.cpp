// Version block: written by the owner of the platform layer.

{"name": "Particles/Additive", "base": "Particles/Blended", "blend": "Additive"}

// Planet: the fragment stage of the textured globes, lit per pixel from the Sun. Vectors are
// in the body's own frame, in AU: uPlanetSunVector from the centre to the Sun,
// uPlanetViewerVector from the centre to the viewer. The night side keeps uAmbientLight of
// the map; the day side follows the cosine of the Sun's incidence raised to
// uDiffuseLightingExponent. Oceans (uHasSpecularReflection, the Earth) show the Sun's glint
// where the map is blue. A ringed body (uHasRings) lies in its rings' shadow where the line
// to the Sun crosses the ring plane between uRingInnerRadius and uRingOuterRadius.
uniform sampler2D uPlanetTexture;
uniform sampler2D uRingTexture;
uniform vec3 uPlanetSunVector;
uniform vec3 uPlanetViewerVector;
uniform int uHasRings;
uniform float uRingInnerRadius;
uniform float uRingOuterRadius;
uniform int uHasSpecularReflection;
uniform float uAmbientLight;
uniform float uDiffuseLightingExponent;
varying vec3 vSurface;

void main()
{
    vec3 normal = normalize(vSurface);
    vec3 toSun = normalize(uPlanetSunVector - vSurface);
    float incidence = max(dot(normal, toSun), 0.0);
    float lit = pow(incidence, max(uDiffuseLightingExponent, 0.01));
    if (uHasRings == 1 && toSun.z != 0.0) {
        // Where the ray to the Sun crosses the ring plane (z = 0 of the body frame).
        float t = -vSurface.z / toSun.z;
        if (t > 0.0) {
            float r = length((vSurface + t * toSun).xy);
            if (r > uRingInnerRadius && r < uRingOuterRadius) lit *= 0.4;
        }
    }
    vec4 texel = texture2D(uPlanetTexture, gl_TexCoord[0].st);
    vec3 colour = texel.rgb * (uAmbientLight + (1.0 - uAmbientLight) * lit);
    if (uHasSpecularReflection == 1 && incidence > 0.0) {
        vec3 toViewer = normalize(uPlanetViewerVector - vSurface);
        vec3 halfway = normalize(toSun + toViewer);
        float water = clamp((texel.b - max(texel.r, texel.g)) * 4.0, 0.0, 1.0);
        colour += vec3(0.35) * water * pow(max(dot(normal, halfway), 0.0), 60.0);
    }
    gl_FragColor = vec4(colour * gl_Color.rgb, gl_Color.a);
}
